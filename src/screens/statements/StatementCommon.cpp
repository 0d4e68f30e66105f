/*
 * Helpers shared by the statement screens. termOf looks up the fiscal term in VI010MS.
 * runProcedure wraps one statement procedure in the shared transaction, commits it, or rolls it
 * back and reports the failure. The layout helpers place the print columns from fixed widths: a
 * name column, then four amount columns, with addPeriodHeadings and addPeriodCells using the same
 * amountLeft offsets so that the headings line up with the cells.
 */
#include "screens/statements/StatementCommon.h"
#include "common/Messages.h"
#include "common/ProcCall.h"
#include "common/Query.h"
#include "common/Transaction.h"
#include "common/WaitWindow.h"
#include "framework/print/BandedReport.h"
#include <QSqlQuery>

namespace Statement {

Term termOf(const QDate& day)
{
    // The first VI010MS row whose ST_DATE to ED_DATE range holds the day wins. With no row, a
    // default Term is returned, with an empty sessionId and an invalid date, and callers test
    // sessionId.
    QSqlQuery query = RunQuery(QStringLiteral("SELECT SESSION_ID, ED_DATE FROM VI010MS\n"
                                              " WHERE CAST(:P0 AS DATE) BETWEEN ST_DATE AND ED_DATE"),
                               {day.toString(Qt::ISODate)});
    if (!query.next())
        return {};
    return {query.value(0).toString(), query.value(1).toDate()};
}

void showNoTerm()
{
    ShowInfo(QStringLiteral("회계일자에 등록된 기수가 없습니다.관리자에게 문의하세요.!"));
}

bool runProcedure(const QString& name, const QVariantList& params)
{
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    const QString answer = CallProcText(name, params);
    // On a failure answer, the wait window is hidden before the message box, so the message is not
    // left behind it. The rollback comes first, so nothing the procedure wrote is kept.
    if (ProcResult::isFailure(answer)) {
        tx.rollback();
        HideWait();
        ShowInfo(QStringLiteral("자료를 저장하지 못했습니다.\n\n에러내용:\n") + answer);
        return false;
    }
    tx.commit();
    return true;
}

double amountLeft(int column)
{
    // Worked values: column 0 starts at 61, column 1 at 92 and column 3 at 154, while
    // amountLeft(4) = 185 is the right edge of the last column.
    return kNameWidth + column * kAmountWidth;
}

std::pair<ReportElement*, ReportElement*> addPeriodHeadings(Band* header, const QString& nameCaption,
                                                              const QString& firstPeriod, const QString& secondPeriod)
{
    const double width = amountLeft(4);
    // The box is two header rows, 12 mm, high; the name caption fills both rows and the period
    // headings fill only the top row.
    header->addRect(QStringLiteral("qrsColumnBox"), QRectF(0, 0, width, 2 * kHeaderRow), QColor(0xE8, 0xE8, 0xE8), 0.3);
    header->addLabel(QStringLiteral("qrlNameTitle"), QRectF(0, 0, kNameWidth, 2 * kHeaderRow), nameCaption,
                     Qt::AlignCenter);
    // Each period heading spans two amount columns: the first runs from 61 to 123, and the second
    // from 123 to 185.
    ReportElement* first = header->addLabel(QStringLiteral("qrlPeriodHeading1"),
                                            QRectF(amountLeft(0), 0, 2 * kAmountWidth, kHeaderRow), firstPeriod,
                                            Qt::AlignCenter);
    ReportElement* second = header->addLabel(QStringLiteral("qrlPeriodHeading2"),
                                             QRectF(amountLeft(2), 0, 2 * kAmountWidth, kHeaderRow), secondPeriod,
                                             Qt::AlignCenter);
    header->addLine(QStringLiteral("qrsPeriodRule"), QLineF(kNameWidth, kHeaderRow, width, kHeaderRow));
    return {first, second};
}

void addPeriodCells(Band* detail, double rowHeight, const QString& nameField, const QStringList& amountFields,
                    const QString& amountMask, double pairRule)
{
    constexpr double kPad = 1.2;
    detail->addField(QStringLiteral("qrl") + nameField, QRectF(kPad, 0, kNameWidth - 2 * kPad, rowHeight), nameField,
                     Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 0; c < amountFields.size(); ++c) {
        const QString& field = amountFields.at(c);
        detail->addField(QStringLiteral("qrl") + field, QRectF(amountLeft(c) + kPad, 0, kAmountWidth - 2 * kPad, rowHeight),
                         field, Qt::AlignRight | Qt::AlignVCenter, amountMask);
        // The line sits on the left edge of each amount column. Columns 0 and 2 begin a period and
        // take pairRule; the others take 0.1. Fields beyond the fourth would run past the 185 mm
        // edge.
        detail->addLine(QStringLiteral("qrs%1Rule").arg(field), QLineF(amountLeft(c), 0, amountLeft(c), rowHeight),
                        c % 2 == 0 ? pairRule : 0.1);
    }
}

}  // namespace Statement
