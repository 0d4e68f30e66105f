/*
 * Implements the shared master-data helpers: key-field colouring, digit checks, the database code
 * rules and lookup-button wiring. Each of the three code rules runs a one-value SELECT through
 * scalarText, so every call is a database round trip. NewLookup builds a TPopupBtn holding its
 * statements, titles and linked field. After a lookup, TakeLookup copies its first two returned
 * values into a code edit and an optional name edit.
 */
#include "lookups/MasterUi.h"
#include "common/Query.h"
#include "framework/FormKit.h"
#include "lookups/PopupBtn.h"
#include <QApplication>
#include <QLineEdit>

namespace MasterUi {

void SetKeyLocked(QLineEdit* edit, bool locked)
{
    edit->setReadOnly(locked);
    QPalette p = edit->palette();
    // Locked keys take the application palette's Button colour, while unlocked ones are painted
    // plain white, not the palette's Base colour.
    p.setColor(QPalette::Base, locked ? QApplication::palette().color(QPalette::Button) : QColor(Qt::white));
    edit->setPalette(p);
}

void ClearTextFields(QWidget* container)
{
    for (QObject* child : container->children())
        if (auto* edit = qobject_cast<QLineEdit*>(child))
            edit->clear();
}

QString DigitsOf(const QString& text)
{
    QString digits;
    // Only ASCII 0-9 are kept, so other Unicode digits are dropped too; a masked text like 12-345
    // gives 12345.
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits;
}

bool IsDigitsText(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool LeftWithinWindow(const QWidget* field)
{
    // Compares the active top-level window with the field's own window; while a popup or message
    // box is active the two differ and the result is false.
    return QApplication::activeWindow() == field->window();
}

namespace {

QString scalarText(const QString& sql, const QString& value)
{
    QSqlQuery query = RunQuery(sql, {value});
    // Only the first column of the first row is read; a query with no row gives an empty string.
    return query.next() ? query.value(0).toString() : QString();
}

}  // namespace

QString PadAcctCode(const QString& code)
{
    return scalarText(QStringLiteral("SELECT pk_v_account.pad_acct_code(:P0)"), code);
}

QString UpperAcctCode(const QString& code)
{
    return scalarText(QStringLiteral("SELECT pk_v_account.upper_code(:P0)"), code);
}

QString PadMgCode(const QString& code)
{
    return scalarText(QStringLiteral("SELECT pk_v_account.pad_mg_code(:P0)"), code);
}

TPopupBtn* NewLookup(QWidget* parent, const QString& name, const QString& sql, const QString& linkSql,
                     const QStringList& titles, QLineEdit* linkControl)
{
    auto* button = new TPopupBtn(parent);
    button->setObjectName(name);
    button->setSql(sql);
    button->setLinkSql(linkSql);
    button->setColumnTitles(titles);
    button->setLinkControl(linkControl);
    return button;
}

QLineEdit* NewNameField(QWidget* parent, const QString& name)
{
    QLineEdit* edit = Form::NewEdit(parent, name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

bool TakeLookup(TPopupBtn* button, QLineEdit* code, QLineEdit* name)
{
    // Any result other than mrOk leaves both fields as they were.
    if (button->modalResult() != Lookup::mrOk)
        return false;
    const QStringList chosen = button->returnValue();
    // QStringList::value gives an empty string for a missing position, so a result with fewer than
    // two values doesn't fail; trimming turns an all-blank value into an empty field.
    code->setText(chosen.value(0).trimmed());
    if (name)
        name->setText(chosen.value(1).trimmed());
    return true;
}

bool TakeLookupOrClear(TPopupBtn* button, QLineEdit* code, QLineEdit* name)
{
    if (TakeLookup(button, code, name))
        return true;
    code->clear();
    if (name)
        name->clear();
    return false;
}

}  // namespace MasterUi
