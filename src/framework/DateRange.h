#pragma once
#include <utility>

class QDateEdit;
class QString;
class QWidget;

// The two dates of a search range follow each other: a from-date moved past
// the to-date takes the to-date along, and a to-date moved before the
// from-date takes the from-date along.
void LinkDateRange(QDateEdit* from, QDateEdit* to);

// Two date pickers on the first and the last day of this month, the period
// most searches start from.
std::pair<QDateEdit*, QDateEdit*> NewMonthDates(QWidget* parent, const QString& fromName, const QString& toName);

// The same two pickers, linked as a search range.
std::pair<QDateEdit*, QDateEdit*> NewMonthRange(QWidget* parent, const QString& fromName, const QString& toName);
