/*
 * Date helpers that work on compact yyyyMMdd text and on QDate values: they format, validate,
 * count months and find month and quarter boundaries. IncDateEx does the general addition of days,
 * months and years. IncMonths and IncYears call it with clamping, so the day never runs past the
 * end of the target month. MonthsBetween also shows the user a message when the range is reversed.
 */
#include "common/DateUtil.h"
#include "common/Messages.h"
#include "common/TextUtil.h"

// Compact eight-digit form, for example 20240305.
QString TodayText()
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

// The Korean platform writes its short dates YYYY-MM-DD.
QString TodayDateText()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

// The text is reformatted only when DigitsOnly leaves exactly eight digits that form a valid date;
// any other input comes back unchanged.
QString FormatDateText(const QString& text)
{
    const QString digits = DigitsOnly(text);
    if (digits.size() == 8) {
        const QDate d = QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
        if (d.isValid())
            return d.toString(QStringLiteral("yyyy-MM-dd"));
    }
    return text;
}

// The layout is chosen by length: 4 is MMdd with the current year, 6 is yyyyMM, 7 and 10 skip the
// separator already at index 4 (and 7), and 8 is yyyyMMdd. Digits are not checked. For example,
// "20240305" with "." and "" gives "2024.03.05". Any other length gives empty text.
QString FormatDateParts(const QString& text, const QString& sep1, const QString& sep2, bool trailing)
{
    const QString seps = sep1 + sep2;
    QString out;
    switch (text.size()) {
    case 4: out = QString::number(QDate::currentDate().year()) + seps + text.left(2) + seps + text.mid(2, 2); break;
    case 6: out = text.left(4) + seps + text.mid(4, 2); break;
    case 7: out = text.left(4) + seps + text.mid(5, 2); break;
    case 8: out = text.left(4) + seps + text.mid(4, 2) + seps + text.mid(6, 2); break;
    case 10: out = text.left(4) + seps + text.mid(5, 2) + seps + text.mid(8, 2); break;
    default: return QString();
    }
    return trailing ? out + sep1 : out;
}

bool IsDateTextOfKind(const QString& text, int kind)
{
    QString t = text;
    t.remove(QLatin1Char('-'));
    // Dashes are removed first, so "2024-03" passes as kind 6; day 01 is appended so that the
    // month can be checked. Kinds other than 6 and 8 are false.
    if (kind == 6)
        return t.size() == 6 && QDate::fromString(t + QStringLiteral("01"), QStringLiteral("yyyyMMdd")).isValid();
    if (kind == 8)
        return t.size() == 8 && QDate::fromString(t, QStringLiteral("yyyyMMdd")).isValid();
    return false;
}

// The day count comes back as text, for example "202402" gives "29".
QString LastDayText(const QString& yyyymm)
{
    if (yyyymm.size() != 6)
        return QString();
    const QDate first = QDate::fromString(yyyymm + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    if (!first.isValid())
        return QString();
    return QString::number(first.daysInMonth());
}

int MonthsBetween(const QString& from, const QString& to)
{
    if (from.isEmpty() || to.isEmpty())
        return 0;
    // Text comparison follows date order only when both values are digits of the same length.
    if (to < from) {
        ShowInfo(QStringLiteral(" From 날짜보다 작습니다. "));
        return 0;
    }
    const int fromYear = from.left(4).toInt(), fromMonth = from.mid(4, 2).toInt();
    const int toYear = to.left(4).toInt(), toMonth = to.mid(4, 2).toInt();
    // If both months match, the result is whole years only; otherwise both end months are counted.
    // For example, 202401 to 202403 gives 3, and 202312 to 202401 gives 12 + (1 - 12 + 1) = 2.
    return (toYear - fromYear) * 12 + (fromMonth == toMonth ? 0 : toMonth - fromMonth + 1);
}

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && QDate::isLeapYear(year) ? 29 : days[month - 1];
}

QDate FirstDayOfMonth(const QDate& date)
{
    return QDate(date.year(), date.month(), 1);
}

QDate LastDayOfMonth(const QDate& date)
{
    return QDate(date.year(), date.month(), date.daysInMonth());
}

QDate FirstDayOfQuarter(const QDate& date)
{
    // Month 8 gives (7/3)*3+1 = 7, so July 1.
    return QDate(date.year(), ((date.month() - 1) / 3) * 3 + 1, 1);
}

QDate LastDayOfQuarter(const QDate& date)
{
    // Every quarter is at most 92 days long, so adding 93 lands in the next quarter; one day
    // before that quarter's start is the answer. For example, Oct 1 + 93 is Jan 2, which gives Jan
    // 1 and then Dec 31.
    return FirstDayOfQuarter(FirstDayOfQuarter(date).addDays(93)).addDays(-1);
}

QDate IncDateEx(int days, int months, int years, bool overflow, const QDate& date)
{
    int year = date.year(), month = date.month(), day = date.day();
    // Division truncates toward zero: -14 months gives -2 months and -1 year, and the wrap below
    // fixes the month.
    month += months % 12;
    year += years + months / 12;
    if (month > 12) { month -= 12; ++year; }
    if (month < 1) { month += 12; --year; }

    day += days;
    // Each pass borrows the previous month. For example, Mar 1 - 1 day gives day 0, then Feb with
    // 28 - 0 = 28 in a non-leap year.
    while (day <= 0) {
        if (--month < 1) { month = 12; --year; }
        day = DaysInMonth(year, month) - qAbs(day);
    }
    // With overflow the extra days roll into later months; without it they are clamped, so Jan 31
    // + 1 month gives Feb 28 or 29.
    if (overflow) {
        while (day > DaysInMonth(year, month)) {
            day -= DaysInMonth(year, month);
            if (++month > 12) { month = 1; ++year; }
        }
    } else {
        day = qMin(day, DaysInMonth(year, month));
    }
    return QDate(year, month, day);
}

QDate IncMonths(int months, const QDate& date)
{
    return IncDateEx(0, months, 0, false, date);
}

QDate IncYears(int years, const QDate& date)
{
    return IncDateEx(0, 0, years, false, date);
}
