/*
 * Input helpers for the asset screens: date and number checks, amount formatting, and a class code
 * field with its lookup. The Check functions read an edit and write the normalised value through
 * an out pointer. On bad input they report through InputError, which moves focus to the edit and
 * returns false, so a caller can stop at the first error. NewClassField builds the code edit, a
 * read-only name field and a TPopupBtn over the class statements. It wires the button so a lookup
 * fills or clears both edits.
 */
#include "screens/assets/AssetCommon.h"
#include "common/DialogService.h"
#include "common/Messages.h"
#include "framework/FormKit.h"
#include "framework/MaintenanceCore.h"
#include "lookups/MasterUi.h"
#include "lookups/PopupBtn.h"
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

namespace AssetUi {

// The result is always false, so a check can end with return InputError; focus moves only to an
// enabled field.
bool InputError(const QString& text, QWidget* field)
{
    MsgBox(text, QStringLiteral("입력오류"), DialogService::Error);
    if (field && field->isEnabled())
        field->setFocus();
    return false;
}

bool DateText(const QString& typed, QString* date)
{
    const QString text = typed.trimmed();
    date->clear();
    // A blank text, or a mask's bare dashes, means no date: the result is true with an empty date.
    if (text.isEmpty() || text == QLatin1String("--") || text == QLatin1String("----"))
        return true;
    // Eight digits, each dash optional on its own. QDate then rejects impossible days such as
    // month 13 or a 31st in a 30-day month, and years outside 1900-2999 are refused.
    static const QRegularExpression shape(QStringLiteral("^([0-9]{4})-?([0-9]{2})-?([0-9]{2})$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return false;
    const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!day.isValid() || day.year() < 1900 || day.year() > 2999)
        return false;
    *date = day.toString(Qt::ISODate);
    return true;
}

void WireDateTyping(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        QString plain = text;
        plain.remove(QLatin1Char('-'));
        // When the text without dashes is exactly eight digits it is rewritten as yyyy-MM-dd;
        // setText doesn't emit textEdited, so the handler isn't run by its own change.
        if (plain.size() == 8 && MasterUi::IsDigitsText(plain))
            edit->setText(plain.left(4) + QLatin1Char('-') + plain.mid(4, 2) + QLatin1Char('-') + plain.mid(6, 2));
    });
}

bool CheckDate(QLineEdit* edit, QString* date)
{
    if (DateText(edit->text(), date))
        return true;
    return InputError(QStringLiteral("날짜를 바르게 입력하십시오."), edit);
}

bool CheckNumber(QLineEdit* edit, const QString& caption, QVariant* value, bool decimals)
{
    const QString plain = MaintenanceCore::StripNumberText(edit->text());
    if (plain.isEmpty()) {
        *value = 0;
        return true;
    }
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,15}$"));
    static const QRegularExpression fraction(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,3})?$"));
    // Whole numbers take up to 15 digits and come back as qlonglong. With decimals, up to 9
    // integer and 3 fraction digits are allowed, kept as the text itself. No sign is accepted, so
    // a negative entry fails.
    if ((decimals ? fraction : whole).match(plain).hasMatch()) {
        *value = decimals ? QVariant(plain) : QVariant(plain.toLongLong());
        return true;
    }
    return InputError(caption + QStringLiteral("은(는) 숫자만 입력 가능합니다!"), edit);
}

QString AmountText(qint64 amount)
{
    // The English locale groups thousands with commas: 1234567 gives 1,234,567.
    return QLocale(QLocale::English).toString(amount);
}

TPopupBtn* NewClassLookup(QWidget* parent, const QString& name, QLineEdit* link)
{
    // The prefix statement matches :detail against the code and also against the name with a
    // leading wildcard only.
    return MasterUi::NewLookup(
        parent, name,
        QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'V0013' AND DETAIL <> ' ' ORDER BY DETAIL"),
        QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'V0013' AND DETAIL <> ' '\n"
                       "   AND (DETAIL LIKE :detail OR DETAIL_NAME LIKE '%' || :detail) ORDER BY DETAIL"),
        {QStringLiteral("분류코드"), QStringLiteral("분류명")}, link);
}

void NewClassField(QWidget* parent, const char* codeName, const char* nameName, const char* buttonName, int codeWidth,
                   int nameWidth, QLineEdit** code, QLineEdit** name, TPopupBtn** button)
{
    QLineEdit* codeEdit = Form::NewEdit(parent, QLatin1String(codeName), 2);
    codeEdit->setMaximumWidth(codeWidth);
    QLineEdit* nameEdit = MasterUi::NewNameField(parent, QLatin1String(nameName));
    nameEdit->setMaximumWidth(nameWidth);
    TPopupBtn* lookup = NewClassLookup(parent, QLatin1String(buttonName), codeEdit);
    // A lookup closed without a choice empties both the code and the name.
    QObject::connect(lookup, &TPopupBtn::clicked, lookup,
                     [lookup, codeEdit, nameEdit] { MasterUi::TakeLookupOrClear(lookup, codeEdit, nameEdit); });
    *code = codeEdit;
    *name = nameEdit;
    *button = lookup;
}

}  // namespace AssetUi
