/*
 * Helpers shared by the ledger screens: wiring an account lookup to a code field and a read-only
 * name field, running a ledger procedure inside the shared transaction, laying printed columns
 * into report bands, captioning a period, checking that an account was chosen and exporting a
 * grid. In the lookup wiring, an F1 key filter clicks the button, and the button's clicked handler
 * fills or clears both fields. Typing in the code clears the name, and leaving the code with an
 * empty name runs a link search on the typed text. An empty name field is the one signal, read by
 * accountChosen and by the editingFinished handler, that no account is chosen yet.
 */
#include "screens/ledgers/LedgerCommon.h"
#include "common/AppErrors.h"
#include "common/Messages.h"
#include "common/ProcCall.h"
#include "common/Transaction.h"
#include "common/XlsExport.h"
#include "framework/FormKit.h"
#include "framework/print/BandedReport.h"
#include "framework/print/ColumnTable.h"
#include "grid/GridExport.h"
#include "lookups/PopupBtn.h"
#include <QKeyEvent>
#include <QLineEdit>

namespace Ledger {

namespace {

// F1 in a code field opens its lookup.
class LookupKey : public QObject {
public:
    // Parented to the field, so the filter is destroyed with it; the constructor installs itself
    // on that same field, so creating one is all a caller does.
    LookupKey(QLineEdit* field, TPopupBtn* button) : QObject(field), m_button(button) { field->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Only a bare F1 while the button is enabled counts; returning true consumes the key
            // so the field never sees it, and every other event goes on to the default handling.
            if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && m_button->isEnabled()) {
                m_button->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TPopupBtn* m_button;
};

}  // namespace

void wireAccountLookup(TPopupBtn* button, QLineEdit* code, QLineEdit* name, bool contains)
{
    // The full list lives in setSql; setLinkSql narrows the same rows by the typed text bound to
    // :acc_cd. With contains the text may sit anywhere in the code or short name,
    // case-sensitively; otherwise it must start the code or appear anywhere in the upper-cased
    // short name. For example, typing "11" without contains matches "1110000" but not "2110000".
    button->setSql(QStringList{QStringLiteral("SELECT ACCT_CODE, ACCT_SNAME, P_ACCT_CODE, ACCT_NAME"),
                               QStringLiteral("  FROM VA020MS"),
                               QStringLiteral(" WHERE USE_YN = 'Y' AND SLIP_YN = 'Y'"),
                               QStringLiteral(" ORDER BY ACCT_CODE")});
    button->setLinkSql(QStringList{
        QStringLiteral("SELECT ACCT_CODE, ACCT_SNAME, P_ACCT_CODE, ACCT_NAME"),
        QStringLiteral("  FROM VA020MS"),
        QStringLiteral(" WHERE USE_YN = 'Y' AND SLIP_YN = 'Y'"),
        contains ? QStringLiteral("   AND (ACCT_CODE LIKE '%' || :acc_cd || '%' OR ACCT_SNAME LIKE '%' || :acc_cd || '%')")
                 : QStringLiteral("   AND (ACCT_CODE LIKE :acc_cd || '%' OR UPPER(ACCT_SNAME) LIKE '%' || UPPER(:acc_cd) || '%')"),
        QStringLiteral(" ORDER BY ACCT_CODE")});
    // The clicked handler below reads returnValue() positions 0 and 1, so the code and short name
    // must stay first and second in the SELECT.
    button->setColumnTitles({QStringLiteral("계정코드"), QStringLiteral("계정조회명"), QStringLiteral("상위계정"),
                             QStringLiteral("계정명")});
    button->setColumnWidths({QStringLiteral("8"), QStringLiteral("22"), QStringLiteral("0"), QStringLiteral("22")});
    button->setLinkControl(code);
    new LookupKey(code, button);
    // The name is only ever filled by a lookup, which keeps it a reliable sign that the code was
    // confirmed.
    name->setReadOnly(true);
    name->setFocusPolicy(Qt::NoFocus);
    // Using code as the context object ties the connection's life to the field. A cancelled dialog
    // or an empty first value clears both fields rather than leaving a stale name.
    QObject::connect(button, &TPopupBtn::clicked, code, [button, code, name] {
        if (button->modalResult() != Lookup::mrOk || button->returnValue().value(0).trimmed().isEmpty()) {
            code->clear();
            name->clear();
            return;
        }
        code->setText(button->returnValue().value(0).trimmed());
        name->setText(button->returnValue().value(1).trimmed());
    });
    // Any keystroke in the code invalidates the chosen account until it is looked up again.
    QObject::connect(code, &QLineEdit::textEdited, name, [name] { name->clear(); });
    // When the name is still filled (the code was not edited since the pick), leaving the field
    // does nothing; otherwise the typed text is searched.
    QObject::connect(code, &QLineEdit::editingFinished, button, [button, code, name] {
        if (name->text().isEmpty())
            lookUpTypedAccount(button, code);
    });
}

void lookUpTypedAccount(TPopupBtn* button, QLineEdit* code)
{
    const QString text = code->text().trimmed();
    if (text.isEmpty())
        return;
    // The parameter name must match :acc_cd in the link statement built by wireAccountLookup.
    button->setParam(QStringLiteral("acc_cd"), text);
    button->LinkSearch();
}

QString runLedgerProcedure(const QString& name, const QVariantList& params)
{
    SharedTransaction& tx = SharedTransaction::instance();
    // Commit and rollback both depend on what start() returned, so a false return leaves the
    // transaction untouched on either outcome.
    const bool started = tx.start();
    const QString answer = CallProcText(name, params);
    if (ProcResult::isFailure(answer)) {
        if (started)
            tx.rollback();
        // mid(1) drops the leading status character, so an answer "Eabc" raises AppError("abc").
        throw AppError(answer.mid(1));
    }
    if (started)
        tx.commit();
    // On success the whole answer comes back, status character included.
    return answer;
}

// The code takes at most seven characters but is sized for eight zero digits plus 12 px of frame.
void newAccountField(QWidget* parent, const char* codeName, const char* buttonName, const char* nameName, int nameWidth,
                     QLineEdit** code, TPopupBtn** button, QLineEdit** name, bool contains)
{
    *code = Form::NewEdit(parent, QLatin1String(codeName), 7);
    (*code)->setFixedWidth((*code)->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 12);
    *button = new TPopupBtn(parent);
    (*button)->setObjectName(QLatin1String(buttonName));
    *name = Form::NewEdit(parent, QLatin1String(nameName));
    (*name)->setFixedWidth(nameWidth);
    wireAccountLookup(*button, *code, *name, contains);
}

void addPrintColumns(Band* header, double captionTop, Band* detail, const QList<PrintColumn>& columns)
{
    // All sizes are in millimetres: captions are 6 mm high, and each detail cell is inset 0.8 mm
    // on both sides.
    constexpr double kCaptionHeight = 6;
    constexpr double kPad = 0.8;
    for (int c = 0; c < columns.size(); ++c) {
        const PrintColumn& col = columns.at(c);
        const QString field = QLatin1String(col.field);
        const double left = ColumnLeft(columns, c);
        // Element names follow the field. For REF_DAT at width 64 this makes a caption
        // "qrlREF_DATTitle" 64 mm wide and a cell "qrlREF_DAT" 62.4 mm wide starting 0.8 mm right
        // of the column's left edge.
        header->addLabel(QStringLiteral("qrl%1Title").arg(field), QRectF(left, captionTop, col.width, kCaptionHeight),
                         QString::fromUtf8(col.caption), Qt::AlignCenter);
        ReportElement* cell = detail->addField(QStringLiteral("qrl") + field,
                                               QRectF(left + kPad, 0, col.width - 2 * kPad, detail->height), field,
                                               col.alignment, QString::fromLatin1(col.mask));
        cell->shrinkToFit = col.alignment.testFlag(Qt::AlignLeft);
    }
}

QString periodText(const QString& caption, const QDate& from, const QDate& to)
{
    // Gives, for example, "2026년 11월 01일".
    const QString format = QStringLiteral("yyyy년 MM월 dd일");
    return caption + from.toString(format) + QStringLiteral(" - ") + to.toString(format);
}

bool accountChosen(QLineEdit* code, const QLineEdit* name)
{
    // A typed code without a name has not been looked up, so it fails the check just like an empty
    // code.
    if (!code->text().trimmed().isEmpty() && !name->text().isEmpty())
        return true;
    ShowInfo(QStringLiteral("계정과목을 선택하세요.!"));
    code->setFocus();
    return false;
}

void exportGrid(DataGrid* grid, const QString& fileName, const QString& header, QWidget* parent,
                const std::function<void(const QString&)>& showStatus)
{
    // FieldKind makes each spreadsheet cell follow its field's kind.
    DataGridExportSource source(grid, XlsCellRule::FieldKind);
    XlsExportOptions options;
    options.proposedFileName = fileName;
    options.sheetHeader = header;
    options.showStatus = showStatus;
    options.parent = parent;
    ExportToXls(source, options);
}

}  // namespace Ledger
