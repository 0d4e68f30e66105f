/*
 * Builds the day sheet screen, which reads data only and never edits it. The constructor sets up
 * one date condition and an in-memory record set whose columns follow the printed sheet: the debit
 * amounts to the left of the account name and the credit amounts to the right. DoSearch fills that
 * record set from the ledger kernel's day sheet, one row per account. It then appends the
 * subtotal, cash and grand-total rows, which it computes itself. buildReport copies those rows
 * into a VCI031 layout and stamps it with the day of the last search.
 */
#include "screens/daily/VCI030.h"
#include "common/Query.h"
#include "framework/FormKit.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "screens/daily/DailyBooks.h"
#include "screens/daily/VCI031.h"
#include <QDateEdit>
#include <QPushButton>

using DailyBooks::column;

namespace {

const QString kTitle = QStringLiteral("일계표");

}  // namespace

TfrmVCI030::TfrmVCI030(QWidget* parent) : TfrmDailyBook(QStringLiteral("VCI030"), parent)
{
    setWindowTitle(kTitle + QStringLiteral("(VCI030)"));
    // The screen only reads, so the add, edit, save and delete buttons and the input panel are
    // hidden.
    for (QPushButton* b : {bbtAdd, bbtEdit, bbtSave, bbtDelete})
        b->hide();
    panInput->hide();

    dtpDate = Form::NewDateEdit(panSearch, QStringLiteral("dtpDate"));
    Form::Row{Form::Field(QStringLiteral("조회일자"), dtpDate), Form::Stretch()}.attachTo(panSearch);

    cdsSheet = new RecordSet(this);
    cdsSheet->setObjectName(QStringLiteral("cdsSheet"));
    // Records are appended by position, so this field order must match every appendRecord call in
    // DoSearch: kind, code, the three debit amounts, the name, then the three credit amounts.
    QList<FieldDef> fields{FieldDef(QStringLiteral("ROW_KIND"), FieldType::String, 1),
                           FieldDef(QStringLiteral("ACCT_CODE"), FieldType::String, 7)};
    for (const char* f : {"SUMD", "DAMT", "CASH_DAMT"})
        fields << FieldDef(QLatin1String(f), FieldType::LargeInt);
    fields << FieldDef(QStringLiteral("ACCT_PNAME"), FieldType::String, 60);
    for (const char* f : {"CASH_CAMT", "CAMT", "SUMC"})
        fields << FieldDef(QLatin1String(f), FieldType::LargeInt);
    // Only the LargeInt amount fields get the thousands format; ROW_KIND, ACCT_CODE and ACCT_PNAME
    // stay plain text.
    for (FieldDef& f : fields) {
        if (f.type == FieldType::LargeInt)
            f.displayFormat = QStringLiteral("#,###");
    }
    cdsSheet->create(fields);

    rgrSheet = Form::NewResultGrid(panDisp, cdsSheet,
                                   {column("SUMD", "합계", 120), column("DAMT", "대체", 115), column("CASH_DAMT", "현금", 115),
                                    column("ACCT_PNAME", "계 정  과  목", 220),
                                    column("CASH_CAMT", "현금", 115), column("CAMT", "대체", 115), column("SUMC", "합계", 120)},
                                   QStringLiteral("rgrSheet"));
    rgrSheet->setColumnGroup(QStringLiteral("차                변"),
                             {QStringLiteral("SUMD"), QStringLiteral("DAMT"), QStringLiteral("CASH_DAMT")});
    rgrSheet->setColumnGroup(QStringLiteral("대                변"),
                             {QStringLiteral("CASH_CAMT"), QStringLiteral("CAMT"), QStringLiteral("SUMC")});
    // Subtotal, cash and total rows have a kind other than the account kind, so they are shaded
    // grey; an empty QVariant leaves account rows on the grid's default background.
    rgrSheet->setRowBackground([this](int row) -> QVariant {
        if (cdsSheet->fieldAsString(row, QStringLiteral("ROW_KIND")) != kAccountRow)
            return QColor(0xC0, 0xC0, 0xC0);
        return QVariant();
    });
}

void TfrmVCI030::DoSearch()
{
    if (!booksReadable())
        return;
    const QDate day = dtpDate->date();
    // Transfer amounts (DAMT, CAMT) and cash amounts (CASH_DAMT, CASH_CAMT) come back as separate
    // columns, ordered by account code; the value indexes 0 to 5 used below follow this select
    // list.
    QSqlQuery q = RunQuery(QStringLiteral("SELECT ACCT_CODE, ACCT_PNAME, DAMT, CAMT, CASH_DAMT, CASH_CAMT\n"
                                          "  FROM pk_v_ledger.day_sheet(CAST(:P0 AS DATE))\n"
                                          " ORDER BY ACCT_CODE"),
                           {day.toString(Qt::ISODate)});
    // Cancel closed the rows built here; the sheet is made again with its fields
    if (!cdsSheet->isOpen())
        cdsSheet->create(QList<FieldDef>(cdsSheet->fields()));
    // Controls stay disabled while the rows are rebuilt, and they are re-enabled only after the
    // cursor has moved to the first row.
    cdsSheet->disableControls();
    cdsSheet->emptyDataSet();
    // These running totals of the four amount columns over the account rows feed the subtotal and,
    // together with the cash balances, the grand total.
    qint64 damt = 0, camt = 0, cashD = 0, cashC = 0;
    while (q.next()) {
        const qint64 d = q.value(2).toLongLong(), c = q.value(3).toLongLong();
        const qint64 cd = q.value(4).toLongLong(), cc = q.value(5).toLongLong();
        // Each side's total is transfer plus cash: debit transfer 300 and debit cash 200 give SUMD
        // 500, with 300 under DAMT and 200 under CASH_DAMT.
        cdsSheet->appendRecord({kAccountRow, q.value(0), d + cd, d, cd, q.value(1).toString().trimmed(), cc, c, c + cc});
        damt += d;
        camt += c;
        cashD += cd;
        cashC += cc;
    }
    // cash.after goes on the debit side and cash.before on the credit side, both in the cash
    // columns with zero transfer.
    const DailyBooks::CashBalances cash = DailyBooks::cashBalances(day);
    cdsSheet->appendRecord({kSubtotalRow, QVariant(), damt + cashD, damt, cashD, QStringLiteral("                   계"),
                            cashC, camt, camt + cashC});
    cdsSheet->appendRecord({kCashRow, QVariant(), cash.after, 0, cash.after,
                            QStringLiteral("      금 일                  전 일"), cash.before, 0, cash.before});
    // The grand total adds the cash row to the subtotal on each side: with damt 300, cashD 200 and
    // cash.after 1000, SUMD is 1500 and CASH_DAMT is 1200.
    cdsSheet->appendRecord({kTotalRow, QVariant(), damt + cashD + cash.after, damt, cashD + cash.after,
                            QStringLiteral("      합                        계"), cashC + cash.before, camt,
                            camt + cashC + cash.before});
    cdsSheet->first();
    cdsSheet->enableControls();
    // The searched day is kept so that a later print labels the rows with the day they came from,
    // even if the date field has changed since.
    m_day = day;
    // The count includes the three summary rows as well as the account rows.
    RecordCount = cdsSheet->recordCount();
    RefreshButtons();
}

std::unique_ptr<TfrmVCI031> TfrmVCI030::buildReport()
{
    // The layout gets a copy of the current rows rather than running a fresh query, so it reflects
    // the last search; Prepare runs only after the day and the rows are set.
    auto layout = std::make_unique<TfrmVCI031>();
    layout->setDay(m_day);
    DailyBooks::copyRows(cdsSheet, layout->table());
    layout->Prepare();
    return layout;
}

void TfrmVCI030::printReport()
{
    // The unique_ptr is a temporary, so the layout is destroyed when this statement ends, after
    // PrintOrPreview has returned.
    buildReport()->PrintOrPreview(PreviewFlag, this);
}

void TfrmVCI030::DoExcel()
{
    // The grid is exported as it is shown, under the sheet's title.
    ExportDBGrid(rgrSheet, kTitle);
}
