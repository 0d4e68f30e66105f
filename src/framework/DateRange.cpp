/*
 * Creates the two date pickers of a search range, set to the current month, and keeps them in
 * order. Each picker's change handler pulls the other one along whenever the range would turn
 * backwards.
 */
#include "framework/DateRange.h"
#include "common/DateUtil.h"
#include "framework/FormKit.h"
#include <QDateEdit>

void LinkDateRange(QDateEdit* from, QDateEdit* to)
{
    // Example: with to on the 31st, moving from to next month's 5th sets to to the 5th. To's own
    // handler then finds no earlier day, so the pair settles without looping.
    QObject::connect(from, &QDateEdit::dateChanged, to, [from, to](const QDate& day) {
        if (day > to->date())
            to->setDate(from->date());
    });
    QObject::connect(to, &QDateEdit::dateChanged, from, [from, to](const QDate& day) {
        if (day < from->date())
            from->setDate(to->date());
    });
}

std::pair<QDateEdit*, QDateEdit*> NewMonthDates(QWidget* parent, const QString& fromName, const QString& toName)
{
    QDateEdit* from = Form::NewDateEdit(parent, fromName);
    QDateEdit* to = Form::NewDateEdit(parent, toName);
    const QDate today = QDate::currentDate();
    from->setDate(FirstDayOfMonth(today));
    to->setDate(LastDayOfMonth(today));
    return {from, to};
}

std::pair<QDateEdit*, QDateEdit*> NewMonthRange(QWidget* parent, const QString& fromName, const QString& toName)
{
    const auto range = NewMonthDates(parent, fromName, toName);
    LinkDateRange(range.first, range.second);
    return range;
}
