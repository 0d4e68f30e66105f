#pragma once
#include <QDate>
#include <QStringList>
#include <QString>
#include <QVariantList>
#include <utility>

class Band;
class ReportElement;

// What the statement screens share: the term of a day, the run of a
// statement procedure and the columns of the printed statements.
namespace Statement {

// A fiscal term (VI010MS).
struct Term {
    QString sessionId;
    QDate endDate;
};
// The term a day belongs to; empty when none does.
Term termOf(const QDate& day);
// Shown when a month to print has no term.
void showNoTerm();

// Runs a procedure that fills the statement's result table in its own
// transaction: true once committed; false after rolling back and showing
// the refusal (a wait window closes first).
bool runProcedure(const QString& name, const QVariantList& params);

// The printed statements' columns: the account's name, then two periods of
// two amount columns each.
constexpr double kNameWidth = 61;
constexpr double kAmountWidth = 31;
constexpr double kHeaderRow = 6;
// mm from the left margin to an amount column (0 to 3).
double amountLeft(int column);

// The column header's frame, two rows high: a grey box, the name's caption
// across both rows, the periods' headings over their two columns and a rule
// under the headings. Answers the two headings.
std::pair<ReportElement*, ReportElement*> addPeriodHeadings(Band* header, const QString& nameCaption,
                                                              const QString& firstPeriod, const QString& secondPeriod);

// The detail row: the name and the four amounts with the mask, a line before
// each amount, pairRule mm wide where a period begins.
void addPeriodCells(Band* detail, double rowHeight, const QString& nameField, const QStringList& amountFields,
                    const QString& amountMask, double pairRule);

}  // namespace Statement
