-- The closing of the demo books, once every slip is written, as the
-- accountant of the demo company has done it by the demo day:
--   - every month up to two months before the demo day's is closed, with its
--     month-end procedures;
--   - of the month before, the first twenty days are closed;
--   - the term two years back is closed and carried forward, and so is last
--     year's from March on (its closing being done in the first two months);
--   - the slips of the closed terms are past data as well (BKUSER), with
--     their monthly sums.
-- The books are rebuilt from the confirmed lines first: the files before
-- wrote many slips directly.
-- Only in a demo made from the demo day (not over an earlier version's demo,
-- see 000_demo_day.sql).
SELECT NOT EXISTS (SELECT 1 FROM schema_version o, schema_version d
                    WHERE d.file_name = 'db/demo/000_demo_day.sql' AND o.file_name LIKE 'db/demo/%'
                      AND o.applied_at < d.applied_at) AS demo_made_from_its_day \gset
\if :demo_made_from_its_day
SET LOCAL tv.engine = 'on';

SELECT pk_v_post.rebuild_books();

SELECT pk_v_close.set_month(session_id::TEXT, y_month, 'Y', '10.10.1.21', '2003')
  FROM vi011ms
 WHERE y_month <= to_char(demo_day() - INTERVAL '2 months', 'YYYYMM')
 ORDER BY y_month;
SELECT pk_v_close.set_day(session_id::TEXT, y_month, day, 'Y', '10.10.1.21', '2003')
  FROM vi011dt
 WHERE y_month = to_char(demo_day() - INTERVAL '1 month', 'YYYYMM') AND day <= '20'
 ORDER BY day;

CREATE TEMP TABLE demo_closed_term ON COMMIT DROP AS
SELECT session_id, ed_date
  FROM vi010ms
 WHERE ed_date < make_date(extract(YEAR FROM demo_day())::INTEGER - 1, 1, 1)
    OR (ed_date < make_date(extract(YEAR FROM demo_day())::INTEGER, 1, 1) AND extract(MONTH FROM demo_day()) >= 3);

SELECT pk_v_close.carry_forward(session_id::TEXT, '2003') FROM demo_closed_term ORDER BY session_id;
UPDATE vi010ms t SET close_yn = 'Y', summary = t.summary || ' 결산 완료',
                     u_date = make_date(extract(YEAR FROM c.ed_date)::INTEGER + 1, 3, 20) + TIME '17:40'
  FROM demo_closed_term c WHERE c.session_id = t.session_id;
-- closing dates as the accountant did them: after each month's end, the
-- carry-forward early in the next year
UPDATE vi011ms SET u_date = (to_date(y_month || '01', 'YYYYMMDD') + INTERVAL '1 month 4 days 17 hours')
 WHERE close_yn = 'Y';
UPDATE vi011dt SET u_date = (to_date(y_month || day, 'YYYYMMDD') + INTERVAL '1 day 18 hours')
 WHERE close_yn = 'Y';
UPDATE vi012ms r SET run_date = c.ed_date + 6 + TIME '18:20'
  FROM demo_closed_term c WHERE c.session_id = r.session_id;

-- The closed terms are past data too: a copy of their slips in BKUSER with
-- the monthly sums per account (the month's confirmed debits and credits,
-- the term-to-date totals and the balance at month end).
INSERT INTO bkuser.vb010ms SELECT h.* FROM vb010ms h JOIN demo_closed_term c ON c.session_id = h.session_id;
INSERT INTO bkuser.vb011ms SELECT l.* FROM vb011ms l JOIN bkuser.vb010ms h ON h.slip_no = l.slip_no;
INSERT INTO bkuser.vb011dt SELECT i.* FROM vb011dt i JOIN bkuser.vb010ms h ON h.slip_no = i.slip_no;
INSERT INTO bkuser.vb071ms (sum_month, acct_code, d_amount, c_amount, bal_amount, bd_amount, bc_amount,
                            u_date, u_emp_no)
SELECT ym, acct_code, d, c,
       sum(d - c) OVER w, sum(d) OVER w, sum(c) OVER w,
       make_date(extract(YEAR FROM ed_date)::INTEGER + 1, 1, 5) + TIME '18:00', '2003'
  FROM (SELECT t.session_id, t.ed_date, to_char(m, 'YYYYMM') AS ym, a.acct_code,
               coalesce(sum(l.d_amount), 0) AS d, coalesce(sum(l.c_amount), 0) AS c
          FROM demo_closed_term t
          JOIN vi010ms p ON p.session_id = t.session_id
          CROSS JOIN LATERAL generate_series(p.st_date, p.ed_date, INTERVAL '1 month') m
          CROSS JOIN (SELECT DISTINCT acct_code FROM bkuser.vb011ms WHERE conf_date IS NOT NULL) a
          LEFT JOIN bkuser.vb011ms l
            ON l.acct_code = a.acct_code AND l.conf_date IS NOT NULL
           AND to_char(l.conf_date, 'YYYYMM') = to_char(m, 'YYYYMM')
         GROUP BY 1, 2, 3, 4) x
WINDOW w AS (PARTITION BY session_id, acct_code ORDER BY ym);

-- New numbers continue after the demo slips of each year.
SELECT setval(format('pk_v_slip_01.slip_no_%s', y)::REGCLASS,
              (SELECT coalesce(max(substr(slip_no, 4)::INTEGER), 0) + 1 FROM vb010ms
                WHERE slip_no LIKE 'K' || right(y::TEXT, 2) || '%'), false)
  FROM generate_series(extract(YEAR FROM demo_day())::INTEGER - 2, extract(YEAR FROM demo_day())::INTEGER + 1) y;
\endif
