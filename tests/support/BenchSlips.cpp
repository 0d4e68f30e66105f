/*
 * Builds the benchmark slip from the first usable slip-bearing account whose rules fill positions
 * one to three, or else the first such account with no required items, giving each line an amount
 * and, where codes exist, item values.
 */
#include "support/BenchSlips.h"
#include "common/Db.h"
#include "common/Query.h"
#include <QSqlQuery>

namespace BenchSlips {

namespace {

// An account whose rules list items at the first three positions, with the
// items there.
struct ItemAccount {
    QString acct;
    QString codes[3];
};

ItemAccount accountWithItems()
{
    ItemAccount a;
    QSqlQuery q = RunQuery(QStringLiteral(
        "SELECT R.ACCT_CODE, R.LINEUP_NO, R.MG_CODE FROM VA040MS R JOIN VA020MS A ON A.ACCT_CODE = R.ACCT_CODE\n"
        "WHERE A.USE_YN = 'Y' AND A.SLIP_YN = 'Y' AND R.LINEUP_NO <= 3\n"
        "  AND (SELECT count(*) FROM VA040MS X WHERE X.ACCT_CODE = R.ACCT_CODE AND X.LINEUP_NO <= 3) = 3\n"
        "ORDER BY R.ACCT_CODE, R.LINEUP_NO"));
    // Rows come sorted by account, so the first account's rows are taken and the loop stops at the
    // next one; with no match acct stays empty and the plain account is used.
    while (q.next()) {
        if (a.acct.isEmpty())
            a.acct = q.value(0).toString();
        if (q.value(0).toString() != a.acct)
            break;
        a.codes[q.value(1).toInt() - 1] = q.value(2).toString();
    }
    return a;
}

}  // namespace

QList<SlipLine> tenLines()
{
    const QString plain = Db::scalar(QStringLiteral(
        "SELECT A.ACCT_CODE FROM VA020MS A WHERE A.USE_YN = 'Y' AND A.SLIP_YN = 'Y'\n"
        " AND NOT EXISTS (SELECT 1 FROM VA040MS R WHERE R.ACCT_CODE = A.ACCT_CODE AND (R.D_MUST = 'Y' OR R.C_MUST = 'Y'))\n"
        "ORDER BY 1 LIMIT 1")).toString();
    const ItemAccount itemAcct = accountWithItems();
    QList<SlipLine> lines;
    // Even n are debits and odd n credits, and both lines of a pair share 10000 + (n/2)*100, so
    // n=4 and n=5 carry 10200 and each side totals 51000.
    for (int n = 0; n < 10; ++n) {
        SlipLine l;
        l.acctCode = itemAcct.acct.isEmpty() ? plain : itemAcct.acct;
        l.remark = QStringLiteral("벤치마크 %1행").arg(n);
        (n % 2 ? l.credit : l.debit) = 10000 + (n / 2) * 100;
        for (int p = 0; p < 3 && !itemAcct.acct.isEmpty(); ++p) {
            l.itemCodes[p] = itemAcct.codes[p];
            if (!l.itemCodes[p].isEmpty())
                l.itemValues[p] = QStringLiteral("V%1:값 %2").arg(p).arg(n);
        }
        lines << l;
    }
    return lines;
}

}  // namespace BenchSlips
