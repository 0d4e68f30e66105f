-- The books of the demo company: the opening balances it brought into its
-- first term kept here (a confirmed opening slip on that term's first day),
-- the closing calendar of the terms, every derived table rebuilt from the
-- confirmed slips and the operating income/expense rows of the confirmed
-- slips. The closing of months, days and terms comes at the end of the demo
-- (the closing file), once every slip is written.
SET LOCAL tv.engine = 'on';

-- The account that receives a closing term's net income.
INSERT INTO zx010ms (head, detail, detail_name, u_ip, u_emp_no)
VALUES ('V9998', '03', '3790100', '127.0.0.1', '1001')
ON CONFLICT (head, detail) DO NOTHING;

-- Opening balances on the first day of the first term. The operating
-- account holds most of the money; the sales and payroll accounts start
-- with what a month of their traffic needs.
CREATE TEMP TABLE demo_opening (seq INTEGER, acct_code TEXT, d NUMERIC, c NUMERIC, remark TEXT) ON COMMIT DROP;
INSERT INTO demo_opening VALUES
  (0, '1110110',    50000000,           0, '기초잔액 이월 - 현금'),
  (1, '1110120', 15000000000,           0, '기초잔액 이월 - 운영자금 보통예금'),
  (2, '1330600',   300000000,           0, '기초잔액 이월 - 업무용 차량'),
  (3, '1330100',  8000000000,           0, '기초잔액 이월 - 리조트 부지'),
  (4, '1330400', 20000000000,           0, '기초잔액 이월 - 콘도 및 호텔 건물'),
  (5, '1330495',           0,  4000000000, '기초잔액 이월 - 건물 감가상각누계액'),
  (6, '1330700',  1200000000,           0, '기초잔액 이월 - 집기비품'),
  (7, '1330795',           0,   500000000, '기초잔액 이월 - 집기비품 감가상각누계액'),
  (8, '2210110',           0, 10000000000, '기초잔액 이월 - 시설자금 장기차입금'),
  (9, '3110100',           0, 20000000000, '기초잔액 이월 - 보통주자본금'),
  (10, '3790100',          0, 10800000000, '기초잔액 이월 - 전기이월미처분이익잉여금'),
  (11, '1110120',   500000000,           0, '기초잔액 이월 - 매출입금 보통예금'),
  (12, '1110120',   250000000,           0, '기초잔액 이월 - 급여이체 보통예금');

-- The opening slip, numbered 00000 in its year.
CREATE TEMP TABLE demo_opening_slip ON COMMIT DROP AS
SELECT 'K' || to_char(d, 'YY') || '00000' AS slip_no, d AS day, extract(YEAR FROM d)::INTEGER - 1999 AS session_id
  FROM (SELECT make_date(extract(YEAR FROM demo_day())::INTEGER - 2, 1, 1) AS d) x;

INSERT INTO vb010ms (slip_no, dept_code, slip_date, acc_date, slip_conf_yn, slip_del_yn, conf_date, conf_emp_no,
                     total_d_amt, total_c_amt, cr_emp_no, session_id, slip_kind, slip_type, sys_id,
                     u_date, u_ip, u_emp_no)
SELECT s.slip_no, '1111', s.day, s.day, 'Y', 'N', s.day, '2003',
       sum(o.d), sum(o.c), '2003', s.session_id, 'K', '1', 'V', s.day + 1 + TIME '10:00', '10.10.1.21', '2003'
  FROM demo_opening_slip s, demo_opening o
 GROUP BY s.slip_no, s.day, s.session_id;
INSERT INTO vb011ms (slip_no, slip_seq_no, acct_code, ref_data, d_amount, c_amount, conf_date, session_id)
SELECT s.slip_no, o.seq, o.acct_code, o.remark, o.d, o.c, s.day, s.session_id FROM demo_opening_slip s, demo_opening o;
INSERT INTO vb011dt (slip_no, slip_seq_no, lineup_no, mg_code, mg_detail, mg_detail_name, acct_code,
                     d_amount, c_amount, conf_date, session_id)
SELECT s.slip_no, o.seq, v.lineup_no, v.mg_code, v.detail, v.name, o.acct_code, o.d, o.c, s.day, s.session_id
  FROM demo_opening_slip s, demo_opening o
  JOIN (VALUES (1, 1, '103', '0300000001', '국민은행'),
               (1, 2, '104', '054-21-0456-789', '운영자금 보통예금'),
               (11, 1, '103', '0300000005', '농협은행 탈바네지점'),
               (11, 2, '104', '351-0987-6543-21', '매출입금 보통예금'),
               (12, 1, '103', '0300000002', '신한은행'),
               (12, 2, '104', '140-011-223344', '급여이체 보통예금'),
               (8, 1, '103', '0300000001', '국민은행'),
               (8, 2, '156', 'KB-2019-0007', NULL)) v(seq, lineup_no, mg_code, detail, name)
    ON v.seq = o.seq;

-- The closing calendar of every term.
INSERT INTO vi011ms (session_id, y_month, close_yn, u_date, u_ip, u_emp_no)
SELECT t.session_id, to_char(m, 'YYYYMM'), 'N', t.u_date, t.u_ip, t.u_emp_no
  FROM vi010ms t, generate_series(t.st_date, t.ed_date, INTERVAL '1 month') m;
INSERT INTO vi011dt (session_id, y_month, day, close_yn, u_date, u_ip, u_emp_no)
SELECT t.session_id, to_char(d, 'YYYYMM'), to_char(d, 'DD'), 'N', t.u_date, t.u_ip, t.u_emp_no
  FROM vi010ms t, generate_series(t.st_date, t.ed_date, INTERVAL '1 day') d;

SELECT pk_v_post.rebuild_books();

-- Operating income/expense rows of the confirmed slips, classified by the
-- operating code their lines carry.
SELECT pr_vzi100_02(slip_no, '1', to_char(conf_date, 'YYYYMM'), NULL, '0', 'N', '2003')
  FROM vb010ms WHERE conf_date IS NOT NULL ORDER BY slip_no;
