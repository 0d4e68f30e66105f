/*
 * Helpers shared by the funds screens. The bank lookup is a MasterUi lookup over VA050MS kind
 * "03", and two functions connect its result and the code field's exit to a code/name pair. Date
 * fields are converted between masked eight-digit text, QDate and "yyyy-MM-dd" text. Typed amounts
 * and day numbers are parsed into numbers, with a fixed value (-1 or 0) when the text does not
 * qualify. Refuse lets a validation chain show a message, focus the field and stop in one return.
 */
#include "screens/funds/FundsCommon.h"
#include "common/Messages.h"
#include "common/TextUtil.h"
#include "grid/DisplayFormat.h"
#include "lookups/MasterUi.h"
#include "lookups/PopupBtn.h"
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

namespace FundsUi {

TPopupBtn* NewBankLookup(QWidget* parent, const QString& name, QLineEdit* codeField)
{
    // The first query lists every bank. The second binds :cd to the typed text and matches it as a
    // code prefix or a name substring. The captions label the two result columns in order.
    return MasterUi::NewLookup(parent, name,
                               QStringLiteral("SELECT C_CODE, C_NAME FROM VA050MS WHERE C_KIND = '03' ORDER BY C_CODE"),
                               QStringLiteral("SELECT C_CODE, C_NAME FROM VA050MS WHERE C_KIND = '03'\n"
                                              "   AND (C_CODE LIKE :cd || '%' OR C_NAME LIKE '%' || :cd || '%')\n"
                                              " ORDER BY C_CODE"),
                               {QStringLiteral("은행코드"), QStringLiteral("은행명")}, codeField);
}

void FillFromBankLookup(TPopupBtn* lookup, QLineEdit* codeField, QLineEdit* nameField)
{
    // The lookup is the connection's context object, so the handler is disconnected when the
    // lookup is destroyed.
    QObject::connect(lookup, &TPopupBtn::clicked, lookup, [lookup, codeField, nameField] {
        if (!MasterUi::TakeLookup(lookup, codeField, nameField) && !lookup->inLinkSearch())
            nameField->clear();
    });
}

void BankCodeLeft(TPopupBtn* lookup, QLineEdit* codeField, QLineEdit* nameField)
{
    // A code of only spaces counts as empty.
    if (codeField->text().trimmed().isEmpty())
        nameField->clear();
    else if (MasterUi::LeftWithinWindow(codeField))
        lookup->LinkSearch();
}

QList<QRadioButton*> NewClosedChoice(QWidget* parent)
{
    // The group, parented to the form, makes the three buttons exclusive; the layout places the
    // returned buttons itself.
    auto* group = new QButtonGroup(parent);
    QList<QRadioButton*> buttons;
    const QList<std::pair<QString, QString>> items{{QStringLiteral("rdoAll"), QStringLiteral("전체")},
                                                   {QStringLiteral("rdoClosed"), QStringLiteral("완료")},
                                                   {QStringLiteral("rdoOpen"), QStringLiteral("미완료")}};
    for (const auto& [name, caption] : items) {
        auto* button = new QRadioButton(caption, parent);
        button->setObjectName(name);
        group->addButton(button);
        buttons << button;
    }
    // The first item, 전체, is checked, so a new strip filters nothing.
    buttons.first()->setChecked(true);
    return buttons;
}

QDate MaskDate(const QLineEdit* field)
{
    // DigitsOnly drops the mask's separators. Text that is not a full valid yyyyMMdd, for example
    // a half-typed date or month 13, gives an invalid QDate.
    return QDate::fromString(DigitsOnly(field->text()), QStringLiteral("yyyyMMdd"));
}

QString DateTextOf(const QLineEdit* field)
{
    const QDate date = MaskDate(field);
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

void SetMaskDate(QLineEdit* field, const QString& text)
{
    // Removing the separators from a "yyyy-MM-dd" text leaves the eight digits the mask lays out
    // again; an empty text leaves the field empty.
    field->setText(DigitsOnly(text));
}

qint64 AmountOf(const QString& text)
{
    // Only 1 to 15 plain digits qualify, so signs, decimals and empty text all give -1. For
    // example "1,234,000" gives 1234000, "12.5" gives -1 and "0" gives 0.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,15}$"));
    const QString plain = StripCommas(text).trimmed();
    return pattern.match(plain).hasMatch() ? plain.toLongLong() : -1;
}

QString AmountText(qint64 won)
{
    // The value goes through double, which holds every whole number up to 15 digits exactly.
    return FormatNumber(double(won), QStringLiteral("#,##0"));
}

int DayNumber(const QString& text)
{
    // One or two digits only: "07" gives 7, while "0", "32", "1.5" and "" all give 0.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,2}$"));
    const QString t = text.trimmed();
    if (!pattern.match(t).hasMatch())
        return 0;
    const int day = t.toInt();
    return day >= 1 && day <= 31 ? day : 0;
}

bool Refuse(const QString& message, QWidget* field)
{
    ShowInfo(message);
    field->setFocus();
    return false;
}

}  // namespace FundsUi
