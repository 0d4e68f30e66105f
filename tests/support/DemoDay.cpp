/*
 * Reckons the demo's days, months and terms from the one demo day the database reports, and
 * rewrites date tokens in text into those dates.
 */
#include "support/DemoDay.h"
#include "common/Db.h"
#include <QRegularExpression>
#include <stdexcept>

namespace Demo {

QDate day()
{
    // Read once per process; if the query gives no valid date the exception leaves the static
    // uninitialised, so a later call asks again.
    static const QDate demoDay = [] {
        const QDate d = Db::scalar(QStringLiteral("SELECT demo_day()")).toDate();
        if (!d.isValid())
            throw std::runtime_error("the database holds no demo day");
        return d;
    }();
    return demoDay;
}

int year()
{
    return day().year();
}

QString term(int offset)
{
    // With a 2026 demo day, term(0) gives 27 and term(-2) gives 25.
    return QString::number(year() + offset - 1999);
}

QString termOf(const QDate& date)
{
    return QString::number(date.year() - 1999);
}

QDate date(int yearOffset, int month, int dayOfMonth)
{
    const QDate first(year() + yearOffset, month, 1);
    // Clamps to the month's length: date(0, 2, 31) in a 2026 demo year gives 2026-02-28.
    return first.addDays(qMin(dayOfMonth, first.daysInMonth()) - 1);
}

QDate monthStart(int months)
{
    return QDate(year(), day().month(), 1).addMonths(months);
}

QDate monthEnd(int months)
{
    return monthStart(months + 1).addDays(-1);
}

QDate monthDay(int months, int dayOfMonth)
{
    return qMin(monthStart(months).addDays(dayOfMonth - 1), monthEnd(months));
}

QDate lastClosedDay()
{
    return monthStart(-1).addDays(19);
}

QDate openDay(int n)
{
    // Demo day on the 15th: openDay(1) is the 1st of its month; on the 5th: the 21st of the month
    // before, one past lastClosedDay.
    return day().day() > 10 ? monthStart().addDays(n - 1) : lastClosedDay().addDays(n);
}

QString iso(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

QString ym(const QDate& date)
{
    return date.toString(QStringLiteral("yyyyMM"));
}

QString expand(const QString& text)
{
    // Captures: 1 day offset, 2 ':ymd', 3 open digit, 4 month offset, 5 month part, 6 year offset,
    // 7 month, 8 day, 9 term offset.
    static const QRegularExpression token(QStringLiteral(
        "\\{(?:day([+-]\\d+)?(:ymd)?|open(\\d)|month([+-]\\d+)?:(first|last|ym|\\d\\d(?::ymd)?)|year([+-]\\d+)?:(\\d\\d)(?:-(\\d\\d))?|term([+-]\\d+)?)\\}"));
    QString out;
    qsizetype at = 0;
    for (auto it = token.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Text between tokens is copied as written, and text that forms no token is kept
        // unchanged.
        out += text.mid(at, m.capturedStart() - at);
        at = m.capturedEnd();
        const QString whole = m.captured(0);
        if (whole.startsWith(QLatin1String("{day"))) {
            const QDate d = day().addDays(m.captured(1).toInt());
            out += m.captured(2).isEmpty() ? iso(d) : d.toString(QStringLiteral("yyyyMMdd"));
        } else if (whole.startsWith(QLatin1String("{open"))) {
            out += iso(openDay(m.captured(3).toInt()));
        } else if (whole.startsWith(QLatin1String("{month"))) {
            const int months = m.captured(4).toInt();
            const QString part = m.captured(5);
            if (part == QLatin1String("first") || part == QLatin1String("last") || part == QLatin1String("ym")) {
                out += part == QLatin1String("first") ? iso(monthStart(months))
                       : part == QLatin1String("last") ? iso(monthEnd(months))
                                                       : ym(monthStart(months));
            } else {
                const QDate d = qMin(monthStart(months).addDays(part.left(2).toInt() - 1), monthEnd(months));
                out += part.endsWith(QLatin1String("ymd")) ? d.toString(QStringLiteral("yyyyMMdd")) : iso(d);
            }
        } else if (whole.startsWith(QLatin1String("{year"))) {
            // Without a day, capture 8 is empty, the first of the month is used and only YYYYMM is
            // written; {year-1:01-02} with a 2026 demo day gives 2025-01-02.
            const QDate d = date(m.captured(6).toInt(), m.captured(7).toInt(), qMax(1, m.captured(8).toInt()));
            out += m.captured(8).isEmpty() ? ym(d) : iso(d);
        } else {
            out += term(m.captured(9).toInt());
        }
    }
    return out + text.mid(at);
}

}  // namespace Demo
