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
-- p_to: the cash account of the daily books (kind 'C') and each bank
-- account of the deposit accounts, by deposit account, bank (balance
-- position 1) and account number (position 2) (kind 'D'), as the daily
-- report shows them. A bank account appears from the first day it has a
-- balance or a movement in the period.
CREATE OR REPLACE FUNCTION pk_v_dashboard.cash_days(p_from DATE, p_to DATE)
RETURNS TABLE (kind TEXT, acct_code VARCHAR, bank_code VARCHAR, bank_name VARCHAR, account_no VARCHAR,
               day DATE, balance NUMERIC)
LANGUAGE sql STABLE AS
$$
  WITH days AS (SELECT d::DATE AS day FROM generate_series(p_from, p_to, INTERVAL '1 day') d),
  cash AS (SELECT pk_v_ledger.daily_cash_account() AS acct)
  SELECT 'C'::TEXT, cash.acct::VARCHAR, NULL::VARCHAR, a.acct_name, NULL::VARCHAR, days.day,
         pk_v_ledger.balance_at(cash.acct, days.day)
    FROM days, cash
    JOIN va020ms a ON a.acct_code = cash.acct
   WHERE pk_v_ledger.term_of(days.day) IS NOT NULL
  UNION ALL
  SELECT 'D', x.acct_code, x.item_desc1, x.item_desc1nm, x.item_desc2, days.day, x.af_amt
    FROM days CROSS JOIN LATERAL pk_v_ledger.deposit_day(days.day) x
   ORDER BY 1, 2, 3, 5, 6
$$;
