-- Package pk_v_dashboard: the series of the management dashboard (VDI040)
-- and of the income statement's monthly trend. Every figure comes from the
-- ledger kernel (month_figures, balance_at, deposit_day) and is read the way
-- the income statement reads it (pk_v_statement.pl_sections), so that the
-- pictures equal the statements and the daily books of the same month.
SET client_min_messages = warning;
CREATE SCHEMA IF NOT EXISTS pk_v_dashboard;

-- Sales, expenses and net income per month of the term holding p_month
-- ('YYYYMM'), from its first month through p_month, beside the same months
-- of the term before (by their place in the term; none when there is no
-- term before). term_kind 'C' is the current term, 'P' the previous;
-- month_no counts the term's months from 1. Sales are the revenue section
-- (credit - debit), expenses the cost of sales, selling and administrative
-- expenses, non-operating expenses and income tax (debit - credit), net
-- income credit - debit over every account of the statement: the month's
-- figures of the income statement.
CREATE OR REPLACE FUNCTION pk_v_dashboard.month_trend(p_month TEXT)
RETURNS TABLE (term_kind TEXT, month_no INTEGER, sum_month TEXT, sales NUMERIC, expenses NUMERIC, net_income NUMERIC)
LANGUAGE sql STABLE AS
$$
  WITH cur AS (SELECT pk_v_ledger.term_of_month(p_month) AS session_id),
  terms AS (
    SELECT 'C'::TEXT AS kind, cur.session_id FROM cur WHERE cur.session_id IS NOT NULL
    UNION ALL
    SELECT 'P', pk_v_ledger.previous_term(cur.session_id) FROM cur
     WHERE cur.session_id IS NOT NULL AND pk_v_ledger.previous_term(cur.session_id) IS NOT NULL),
  months AS (
    SELECT t.kind, m.n::INTEGER AS n, m.mon
      FROM terms t
     CROSS JOIN LATERAL (SELECT row_number() OVER (ORDER BY x) AS n, x AS mon
                           FROM pk_v_ledger.term_months(t.session_id) x) m),
  wanted AS (
    -- the previous term's months up to the place of p_month in the current one
    SELECT w.* FROM months w
     WHERE w.n <= (SELECT c.n FROM months c WHERE c.kind = 'C' AND c.mon = p_month)),
  s AS MATERIALIZED (SELECT * FROM pk_v_statement.pl_sections())
  SELECT w.kind, w.n, w.mon,
         coalesce(sum(f.c_amount - f.d_amount) FILTER (WHERE s.section = 1), 0),
         coalesce(sum(f.d_amount - f.c_amount) FILTER (WHERE s.section IN (2, 4, 7, 9)), 0),
         coalesce(sum(f.c_amount - f.d_amount) FILTER (WHERE s.section IS NOT NULL), 0)
    FROM wanted w
    LEFT JOIN LATERAL pk_v_ledger.month_figures(w.mon) f ON true
    LEFT JOIN s ON s.acct_code = f.acct_code
   GROUP BY w.kind, w.n, w.mon
   ORDER BY w.kind, w.n
$$;

-- The p_limit largest expense accounts (the expense sections of
-- month_trend) of p_month ('M') and of its term through p_month ('T'),
-- largest first, debit - credit; accounts without a positive amount are
-- left out. rank_no counts from 1 in each period.
CREATE OR REPLACE FUNCTION pk_v_dashboard.top_expenses(p_month TEXT, p_limit INTEGER DEFAULT 10)
RETURNS TABLE (period_kind TEXT, rank_no INTEGER, acct_code VARCHAR, acct_name VARCHAR, amount NUMERIC)
LANGUAGE sql STABLE AS
$$
  WITH s AS MATERIALIZED (SELECT * FROM pk_v_statement.pl_sections()),
  f AS (
    SELECT f.acct_code, f.d_amount - f.c_amount AS month_amt, f.bd_amount - f.bc_amount AS term_amt
      FROM pk_v_ledger.month_figures(p_month) f
      JOIN s ON s.acct_code = f.acct_code AND s.section IN (2, 4, 7, 9)),
  ranked AS (
    SELECT p.kind, p.acct_code, p.amt,
           row_number() OVER (PARTITION BY p.kind ORDER BY p.amt DESC, p.acct_code)::INTEGER AS n
      FROM (SELECT 'M'::TEXT AS kind, f.acct_code, f.month_amt AS amt FROM f WHERE f.month_amt > 0
            UNION ALL
            SELECT 'T', f.acct_code, f.term_amt FROM f WHERE f.term_amt > 0) p)
  SELECT r.kind, r.n, r.acct_code, btrim(coalesce(a.acct_sname, a.acct_name))::VARCHAR, r.amt
    FROM ranked r
    JOIN va020ms a ON a.acct_code = r.acct_code
   WHERE r.n <= p_limit
   ORDER BY r.kind, r.n
$$;

-- The cash and deposit balances at the end of every day from p_from to
-- p_to (within one term, as a month is). Kind 'C': the cash account of the
-- daily books. Kind 'D': a bank account of the deposit accounts, by deposit
-- account, bank (balance position 1) and account number (position 2), as
-- the daily report shows them, from the first day it has a balance or a
-- movement in the period; only the p_most largest by their balance on the
-- last day. Kind 'R': the other bank accounts summed (accounts: how many).
-- Balances start from the kernel's (balance_before, deposit_day) on the
-- first day and move by the days' confirmed lines and balance-item sums
-- those balances are made of: one pass over the period, not a call per day.
CREATE OR REPLACE FUNCTION pk_v_dashboard.cash_days(p_from DATE, p_to DATE, p_most INTEGER DEFAULT 6)
RETURNS TABLE (kind TEXT, acct_code VARCHAR, bank_code VARCHAR, bank_name VARCHAR, account_no VARCHAR,
               accounts INTEGER, day DATE, balance NUMERIC)
LANGUAGE plpgsql STABLE AS
$$
DECLARE
  v_cash   TEXT := pk_v_ledger.daily_cash_account();
  v_accts  TEXT[] := pk_v_ledger.daily_deposit_accounts();
BEGIN
  IF pk_v_ledger.term_of(p_from) IS NULL OR p_to < p_from THEN
    RETURN;
  END IF;
  RETURN QUERY
  WITH days AS (SELECT d::DATE AS day FROM generate_series(p_from, p_to, INTERVAL '1 day') d),
  cash_moves AS (
    SELECT l.conf_date, sum(l.d_amount - l.c_amount) AS net
      FROM vb011ms l WHERE l.acct_code = v_cash AND l.conf_date BETWEEN p_from AND p_to
     GROUP BY 1),
  cash AS (
    SELECT days.day,
           coalesce(pk_v_ledger.balance_before(v_cash, p_from), 0) + pk_v_ledger.side_of(v_cash)
             * sum(coalesce(m.net, 0)) OVER (ORDER BY days.day) AS balance
      FROM days LEFT JOIN cash_moves m ON m.conf_date = days.day),
  opening AS (
    SELECT o.acct_code, coalesce(o.item_desc1, '') AS bank, coalesce(o.item_desc2, '') AS no,
           o.item_desc1nm AS bank_name, o.bf_amt
      FROM pk_v_ledger.deposit_day(p_from) o),
  moves AS (
    SELECT v.acct_code, coalesce(v.item_desc1, '') AS bank, coalesce(v.item_desc2, '') AS no, v.slip_date,
           max(v.item_desc1nm) AS bank_name, pk_v_ledger.side(max(g.dc_div)) * sum(v.dr_amt - v.cr_amt) AS net
      FROM vb080ms v JOIN va020ms g ON g.acct_code = v.acct_code
     WHERE v.acct_code = ANY (v_accts) AND v.slip_date BETWEEN p_from AND p_to
     GROUP BY 1, 2, 3, 4),
  accounts AS (
    -- each bank account with its first day and its balance on the last day,
    -- ranked by the size of that balance
    SELECT k.*, row_number() OVER (ORDER BY abs(k.last_balance) DESC, k.acct_code, k.bank, k.no) AS rank_no
      FROM (SELECT u.acct_code, u.bank, u.no, max(u.bank_name) AS bank_name, min(u.first_day) AS first_day,
                   sum(u.amount) AS last_balance
              FROM (SELECT o.acct_code, o.bank, o.no, o.bank_name, p_from AS first_day, o.bf_amt AS amount FROM opening o
                    UNION ALL
                    SELECT m.acct_code, m.bank, m.no, m.bank_name, m.slip_date, m.net FROM moves m) u
             GROUP BY 1, 2, 3) k),
  lines AS (
    -- the largest on their own, the rest as one line
    SELECT CASE WHEN a.rank_no <= p_most THEN a.rank_no ELSE p_most + 1 END AS line_no, a.*
      FROM accounts a),
  heads AS (
    SELECT l.line_no, min(l.acct_code) AS acct_code, min(l.bank) AS bank, min(l.no) AS no,
           max(l.bank_name) AS bank_name, count(*)::INTEGER AS accounts, min(l.first_day) AS first_day
      FROM lines l GROUP BY 1),
  day_net AS (
    SELECT l.line_no, m.slip_date, sum(m.net) AS net
      FROM lines l JOIN moves m ON m.acct_code = l.acct_code AND m.bank = l.bank AND m.no = l.no
     GROUP BY 1, 2),
  line_open AS (
    SELECT l.line_no, sum(o.bf_amt) AS bf
      FROM lines l JOIN opening o ON o.acct_code = l.acct_code AND o.bank = l.bank AND o.no = l.no
     GROUP BY 1)
  SELECT 'C'::TEXT, v_cash::VARCHAR, NULL::VARCHAR, g.acct_name, NULL::VARCHAR, 1, c.day, c.balance
    FROM cash c JOIN va020ms g ON g.acct_code = v_cash
  UNION ALL
  SELECT CASE WHEN h.line_no <= p_most THEN 'D' ELSE 'R' END,
         CASE WHEN h.line_no <= p_most THEN h.acct_code END::VARCHAR,
         CASE WHEN h.line_no <= p_most THEN nullif(h.bank, '') END::VARCHAR,
         CASE WHEN h.line_no <= p_most THEN h.bank_name END::VARCHAR,
         CASE WHEN h.line_no <= p_most THEN nullif(h.no, '') END::VARCHAR,
         h.accounts, days.day,
         coalesce(lo.bf, 0) + sum(coalesce(n.net, 0)) OVER (PARTITION BY h.line_no ORDER BY days.day)
    FROM heads h
    JOIN days ON days.day >= h.first_day
    LEFT JOIN line_open lo ON lo.line_no = h.line_no
    LEFT JOIN day_net n ON n.line_no = h.line_no AND n.slip_date = days.day
   ORDER BY 1, 2, 3, 5, 7;
END
$$;
