#pragma once
#include <QDate>
#include <QString>

// The day the demo books were set up on (demo_day() of the database) and
// the days, months and terms reckoned from it, as the demo data lays them
// out: terms are calendar years numbered by their year less 1999 — the
// demo day's, two before it and the next one (opened, empty); every month up
// to two months before the demo day's is closed, and the first twenty days
// of the month before; the term two years back is closed, last year's from
// March on. Tests that read the demo name their days through these, so that
// they hold whatever day the books were set up on. Read once per test
// binary, through the application's connection.
namespace Demo {

QDate day();
int year();
// The term of the year year() + offset ("27" for 2026).
QString term(int offset = 0);
QString termOf(const QDate& date);
// A day of the year year() + offset (the last day of the month when the
// month is shorter).
QDate date(int yearOffset, int month, int dayOfMonth);
// The first day of the demo day's month, moved by months.
QDate monthStart(int months = 0);
QDate monthEnd(int months = 0);
// The day of the month (the last day when the month is shorter).
QDate monthDay(int months, int dayOfMonth);
// The last closed day: the 20th of the month before the demo day's.
QDate lastClosedDay();
// The n-th (from 1, at most 8) of a run of open days before the demo day,
// all in one month and one term: the first days of the demo day's month
// when it is past its 10th, else the last third of the month before.
QDate openDay(int n);
// "YYYY-MM-DD" and "YYYYMM".
QString iso(const QDate& date);
QString ym(const QDate& date);

// A text (often SQL) with the demo's days written as tokens, given back with
// the days themselves:
//   {day}, {day-3}, {day+1:ymd}   the demo day and days around it (the last
//                                 as "YYYYMMDD")
//   {open3}                       openDay(3)
//   {month:first}, {month-1:last}, {month-2:ym}, {month+1:07},
//   {month:07:ymd}                a month's first and last day, "YYYYMM",
//                                 a day of it (the last when shorter)
//   {year-1:01-02}, {year+1:02}   a day, or a month ("YYYYMM"), of a year
//                                 around the demo day's
//   {term}, {term+1}, {term-2}    terms by their number
QString expand(const QString& text);

}  // namespace Demo
