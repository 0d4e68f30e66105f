-- The resort's monthly sales: the month's room, food and beverage and golf
-- sales by card and the condominium fees paid into the bank, booked as one
-- summary slip each at the month's end. With them the demo books earn what
-- a resort of this size earns: a modest profit over payroll, utilities and
-- services. The card companies pay the month's card sales early in the next
-- month (the settlements file). The slips continue the numbers of each
-- year; the books are rebuilt from the lines afterwards.
SET LOCAL tv.engine = 'on';

CREATE FUNCTION pg_temp.h(t TEXT) RETURNS INTEGER
LANGUAGE sql IMMUTABLE AS
$$ SELECT ('x' || substr(md5(t), 1, 7))::BIT(28)::INTEGER $$;

-- code, day of month, writing department, remark, amount range (in units of
-- 10,000 won), sales account, whether it is paid by card
CREATE TEMP TABLE demo_sales_kind (code TEXT, day INTEGER, dept_code TEXT, remark TEXT,
                                   amt_min INTEGER, amt_max INTEGER, acct_code TEXT, by_card BOOLEAN)
  ON COMMIT DROP;
INSERT INTO demo_sales_kind VALUES
  ('ROOMS', 28, '2110', '{m}월 객실매출 집계 (카드결제분)',      30000, 36000, '5110110', true),
  ('FNB',   28, '2121', '{m}월 식음료 매출 집계 (카드결제분)',   11000, 14000, '5120110', true),
  ('GOLF',  27, '2221', '{m}월 그린피 매출 집계 (카드결제분)',    6000,  9000, '5130310', true),
  ('CONDO', 26, '2210', '{m}월 콘도 이용료 정산 입금',           12000, 15000, '5110130', false);

-- The business day on or after a day.
CREATE FUNCTION pg_temp.workday(d DATE) RETURNS DATE
LANGUAGE sql IMMUTABLE AS
$$ SELECT d + CASE extract(ISODOW FROM d) WHEN 6 THEN 2 WHEN 7 THEN 1 ELSE 0 END $$;

CREATE TEMP TABLE demo_sales ON COMMIT DROP AS
SELECT k.code, pg_temp.workday(make_date(y, m, k.day)) AS slip_date, k.dept_code,
       replace(k.remark, '{m}', m::TEXT) AS remark, k.acct_code, k.by_card,
       (k.amt_min + pg_temp.h(k.code || y || '-' || m) % (k.amt_max - k.amt_min + 1))::NUMERIC * 10000 AS amt,
       (ARRAY['0400000031', '0400000032', '0400000033', '0400000034'])[1 + (m + y) % 4] AS card_code
  FROM demo_sales_kind k, generate_series(1, 12) m,
       generate_series(extract(YEAR FROM demo_day())::INTEGER - 2, extract(YEAR FROM demo_day())::INTEGER) y
 WHERE pg_temp.workday(make_date(y, m, k.day)) <= demo_day();

ALTER TABLE demo_sales ADD COLUMN slip_no VARCHAR(8), ADD COLUMN conf_date DATE;
UPDATE demo_sales s
   SET slip_no = 'K' || to_char(s.slip_date, 'YY') || lpad((x.last_no + x.n)::TEXT, 5, '0'),
       -- the accountant confirms them the next business day; those he has
       -- not reached by the demo day wait
       conf_date = CASE WHEN pg_temp.workday(s.slip_date + 1) <= demo_day()
                        THEN least(make_date(extract(YEAR FROM s.slip_date)::INTEGER, 12, 31),
                                   pg_temp.workday(s.slip_date + 1)) END
  FROM (SELECT d.ctid AS id,
               row_number() OVER (PARTITION BY extract(YEAR FROM d.slip_date) ORDER BY d.slip_date, d.code, d.card_code) AS n,
               (SELECT coalesce(max(substr(h.slip_no, 4)::INTEGER), 0) FROM vb010ms h
                 WHERE h.slip_no LIKE 'K' || to_char(d.slip_date, 'YY') || '%') AS last_no
          FROM demo_sales d) x
 WHERE s.ctid = x.id;

CREATE TEMP TABLE demo_sales_line ON COMMIT DROP AS
SELECT s.*, 0 AS seq, CASE WHEN s.by_card THEN '1110420' ELSE '1110120' END AS line_acct,
       s.amt AS d, 0::NUMERIC AS c
  FROM demo_sales s
UNION ALL
SELECT s.*, 1, s.acct_code, 0, s.amt FROM demo_sales s;

INSERT INTO vb010ms (slip_no, dept_code, slip_date, acc_date, slip_conf_yn, slip_del_yn, conf_date, conf_emp_no,
                     total_d_amt, total_c_amt, cr_emp_no, session_id, slip_kind, slip_type, sys_id,
                     u_date, u_ip, u_emp_no)
SELECT s.slip_no, s.dept_code, s.slip_date, s.slip_date, CASE WHEN s.conf_date IS NULL THEN 'N' ELSE 'Y' END, 'N',
       s.conf_date, CASE WHEN s.conf_date IS NULL THEN NULL ELSE '2003' END, s.amt, s.amt, '3001',
       extract(YEAR FROM s.slip_date)::INTEGER - 1999, 'K', '1', 'V',
       s.slip_date + TIME '17:30', '10.10.2.31', '3001'
  FROM demo_sales s;

INSERT INTO vb011ms (slip_no, slip_seq_no, acct_code, ref_data, d_amount, c_amount, conf_date, session_id)
SELECT l.slip_no, l.seq, l.line_acct, l.remark, l.d, l.c, l.conf_date,
       extract(YEAR FROM l.slip_date)::INTEGER - 1999
  FROM demo_sales_line l;

INSERT INTO vb011dt (slip_no, slip_seq_no, lineup_no, mg_code, mg_detail, mg_detail_name, acct_code,
                     d_amount, c_amount, conf_date, session_id)
SELECT l.slip_no, l.seq, v.lineup_no, v.mg_code, v.detail, v.name, l.line_acct, l.d, l.c, l.conf_date,
       extract(YEAR FROM l.slip_date)::INTEGER - 1999
  FROM demo_sales_line l
  CROSS JOIN LATERAL (
    SELECT 1, '105', l.card_code, (SELECT c_name FROM va050ms WHERE c_code = l.card_code)
     WHERE l.line_acct = '1110420'
    UNION ALL
    SELECT 1, '103', '0300000005', (SELECT c_name FROM va050ms WHERE c_code = '0300000005')
     WHERE l.line_acct = '1110120'
    UNION ALL
    SELECT 2, '104', '351-0987-6543-21',
           (SELECT d_name FROM va051ms WHERE c_code = '0300000005' AND d_account = '351-0987-6543-21')
     WHERE l.line_acct = '1110120'
    UNION ALL
    SELECT 1, '118', l.dept_code, (SELECT aff_dept_name FROM va160ms WHERE aff_dept_code = l.dept_code)
     WHERE l.line_acct LIKE '5%') v(lineup_no, mg_code, detail, name);

-- The books from the lines again, with the closing's own sums of the closed
-- months and the operating income/expense rows of the new slips.
SELECT pk_v_post.rebuild_books();
SELECT pr_vzi100_02(s.slip_no, '1', to_char(s.conf_date, 'YYYYMM'), NULL, '0', 'N', '2003')
  FROM demo_sales s WHERE s.conf_date IS NOT NULL ORDER BY s.slip_no;
