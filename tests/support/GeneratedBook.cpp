/*
 * Writes a benchmark's book straight into the header, line and item tables with three set-based
 * inserts, each later one finding the rows the one before wrote by slip-number range, and
 * registers a year's term through the periods procedure.
 */
#include "support/GeneratedBook.h"
#include "support/Books.h"
#include "support/TestDb.h"

namespace GeneratedBook {

void registerYear(const QString& session, int year)
{
    Books::committed(QStringLiteral("pr_v_calender"),
                     {session, QStringLiteral("%1-01-01").arg(year), QStringLiteral("%1-12-31").arg(year),
                      QStringLiteral("bench"), QStringLiteral("bench"), QStringLiteral("2003")});
}

void generate(int first, int slips, const QString& from, int days, const OwnerExec& givenExec)
{
    // Without a given connection, statements run as the owner on the open test database.
    const OwnerExec exec = givenExec ? givenExec : OwnerExec([](const QString& sql, const QVariantList& params) {
        TestDb::ownerExec(sql, params);
    });
    const QVariantList p{first, slips, from, days};
    // Slip n is 'B' plus n zero-padded to seven digits, dated from + (n - first) * days / slips in
    // integer division, so first=1, slips=100, days=10 puts ten slips on each day; the term is the
    // vi010ms period holding that date, null when none does.
    exec(QStringLiteral(
        "INSERT INTO vb010ms (slip_no, dept_code, slip_date, acc_date, slip_conf_yn, conf_date, conf_emp_no, "
        "  total_d_amt, total_c_amt, cr_emp_no, session_id, slip_kind, u_emp_no) "
        "SELECT 'B' || lpad(n::TEXT, 7, '0'), '1111', d, d, 'Y', d, '2003', a * 5, a * 5, '2001', "
        "  (SELECT session_id FROM vi010ms WHERE d BETWEEN st_date AND ed_date), 'K', '2001' "
        "FROM (SELECT n, CAST(:P2 AS DATE) + ((n - CAST(:P0 AS INTEGER))::BIGINT * CAST(:P3 AS INTEGER) "
        "             / CAST(:P1 AS INTEGER))::INTEGER AS d, ((n::BIGINT * 7919) % 99991 + 1) * 100 AS a "
        "      FROM generate_series(CAST(:P0 AS INTEGER), CAST(:P0 AS INTEGER) + CAST(:P1 AS INTEGER) - 1) n) x"), p);
    // Line k in 0..9 is a debit below 5 and a credit from 5, each a fifth of the total a*5, so
    // every slip balances; the account comes from the sorted slip-bearing accounts by slip number
    // and k, plus 1 because SQL arrays start at 1.
    exec(QStringLiteral(
        "INSERT INTO vb011ms (slip_no, slip_seq_no, acct_code, ref_data, d_amount, c_amount, conf_date, session_id) "
        "SELECT h.slip_no, k, acc.codes[1 + (substr(h.slip_no, 2)::BIGINT * 31 + k * 17) % cardinality(acc.codes)], "
        "  '생성 전표 ' || k, CASE WHEN k < 5 THEN h.total_d_amt / 5 ELSE 0 END, "
        "  CASE WHEN k >= 5 THEN h.total_d_amt / 5 ELSE 0 END, h.conf_date, h.session_id "
        "FROM vb010ms h CROSS JOIN generate_series(0, 9) k "
        "CROSS JOIN (SELECT array_agg(acct_code ORDER BY acct_code) AS codes FROM va020ms "
        "            WHERE slip_yn = 'Y' AND use_yn = 'Y') acc "
        "WHERE h.slip_no BETWEEN 'B' || lpad(CAST(:P0 AS INTEGER)::TEXT, 7, '0') "
        "                    AND 'B' || lpad((CAST(:P0 AS INTEGER) + CAST(:P1 AS INTEGER) - 1)::TEXT, 7, '0')"), {first, slips});
    // Only lines whose account has a rule at position one get an item row.
    exec(QStringLiteral(
        "INSERT INTO vb011dt (slip_no, slip_seq_no, lineup_no, mg_code, mg_detail, mg_detail_name, acct_code, "
        "  d_amount, c_amount, conf_date, session_id) "
        "SELECT l.slip_no, l.slip_seq_no, r.lineup_no, r.mg_code, 'V' || (substr(l.slip_no, 2)::INTEGER % 53), NULL, "
        "  l.acct_code, l.d_amount, l.c_amount, l.conf_date, l.session_id "
        "FROM vb011ms l JOIN va040ms r ON r.acct_code = l.acct_code AND r.lineup_no = 1 "
        "WHERE l.slip_no BETWEEN 'B' || lpad(CAST(:P0 AS INTEGER)::TEXT, 7, '0') "
        "                    AND 'B' || lpad((CAST(:P0 AS INTEGER) + CAST(:P1 AS INTEGER) - 1)::TEXT, 7, '0')"), {first, slips});
}

}  // namespace GeneratedBook
