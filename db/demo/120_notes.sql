-- Notes of the demo: the books of note and cheque forms 국민은행 and 신한은행
-- handed out in the weeks before the demo day, a few blank forms pledged or
-- discarded, three notes issued to suppliers through confirmed slips (one
-- already given its payment date), and the notes and cheques customers
-- handed over in the last two months, some of them discounted, endorsed or
-- settled. (The note numbers are the ones on the forms.)

-- The slip numbers the note slips draw go on after the demo's slips.
SELECT setval(format('pk_v_slip_01.slip_no_%s', y)::REGCLASS,
              (SELECT coalesce(max(substr(slip_no, 4)::INTEGER), 0) + 1 FROM vb010ms
                WHERE slip_no LIKE 'K' || right(y::TEXT, 2) || '%'), false)
  FROM generate_series(extract(YEAR FROM demo_day())::INTEGER - 2, extract(YEAR FROM demo_day())::INTEGER + 1) y;

-- Books and their forms, through the book procedure as the register saves them.
DO $$
DECLARE
  b RECORD;
  v TEXT;
BEGIN
  FOR b IN SELECT * FROM (VALUES
      ('0300000001', '1', 'AA12340001', (demo_day() - 38)::TEXT, 20),
      ('0300000001', '2', 'KB00100001', (demo_day() - 38)::TEXT, 10),
      ('0300000001', '1', 'AA12340021', (demo_day() - 9)::TEXT, 20),
      ('0300000002', '1', 'SH55000001', (demo_day() - 7)::TEXT, 10)) AS x(bank, clf, strt, rcp, cnt) LOOP
    v := pr_vf050sp('10.10.1.31', '2001', b.bank, b.clf, b.strt, NULL, b.rcp, b.cnt::TEXT);
    IF left(v, 1) <> 'T' THEN
      RAISE EXCEPTION 'demo book % not made: %', b.strt, v;
    END IF;
    INSERT INTO vf050ms (fin_inst_cd, bill_clf, strt_no, rcp_dt, rcp_sht, u_date, u_ip, u_emp_no)
    VALUES (b.bank, b.clf, b.strt, b.rcp, b.cnt, (b.rcp || ' 10:20')::TIMESTAMP, '10.10.1.31', '2001');
  END LOOP;
END
$$;

UPDATE vf060ms SET bill_proc_cd = '2', bill_proc_dt = (demo_day() - 20)::TEXT, rmks = '국민은행 당좌대출 견질 제공'
 WHERE bill_clf = '1' AND bill_no IN ('AA12340019', 'AA12340020');
UPDATE vf060ms SET bill_proc_cd = '3', bill_proc_dt = (demo_day() - 15)::TEXT, rmks = '기재 오류로 폐기'
 WHERE bill_clf = '1' AND bill_no = 'AA12340005';
UPDATE vf060ms SET bill_proc_cd = '4', bill_proc_dt = (demo_day() - 10)::TEXT, rmks = '당좌예금 인출용 횡선수표'
 WHERE bill_clf = '2' AND bill_no = 'KB00100001';

-- Three notes paid to suppliers for their trade payables, written as slip
-- entry writes them and confirmed by the finance user on their day: the
-- confirmation issues the forms.
DO $$
DECLARE
  n RECORD;
  v_no TEXT;
  v TEXT;
BEGIN
  FOR n IN SELECT * FROM (VALUES
      ('AA12340001', '0100000009', (demo_day() - 8)::TEXT, (demo_day() + 52)::TEXT, 4850000, '1111'),
      ('AA12340002', '0100000023', (demo_day() - 6)::TEXT, (demo_day() + 80)::TEXT, 3260000, '1111'),
      ('AA12340003', '0100000015', (demo_day() - 3)::TEXT, (demo_day() + 21)::TEXT, 1975000, '1112')) AS x(bill, cust, isu, exp, amt, dept)
      ORDER BY 1 LOOP
    PERFORM pk_v_autoslip.stage_begin('NDEMO');
    PERFORM pk_v_autoslip.stage_line('NDEMO', 0, '2110110',
                                     (SELECT c_name FROM va050ms WHERE c_code = n.cust) || ' 외상대금 어음지급',
                                     n.amt, 0, pk_v_autoslip.customer_items('101', n.cust));
    PERFORM pk_v_autoslip.stage_line('NDEMO', 1, '2110120',
                                     (SELECT c_name FROM va050ms WHERE c_code = n.cust) || ' 지급어음 발행 ' || n.bill,
                                     0, n.amt,
                                     jsonb_build_object('103', '0300000001:국민은행',
                                                        '154', n.cust || ':' || (SELECT c_num FROM va050ms WHERE c_code = n.cust),
                                                        '155', (SELECT c_name FROM va050ms WHERE c_code = n.cust),
                                                        '116', n.bill, '126', n.isu, '127', n.exp));
    v_no := pk_v_autoslip.store('NDEMO', n.dept, n.isu::DATE, '10.10.1.31', '2001');
    v := pk_v_journalize.def_confdate('1', v_no, n.isu, '2003');
    IF v = 'T' THEN
      v := pk_v_journalize.pr_journalmain('1', v_no, n.isu, '2003');
    END IF;
    IF v <> 'T' THEN
      RAISE EXCEPTION 'demo note slip % not confirmed: %', v_no, v;
    END IF;
  END LOOP;
END
$$;

UPDATE vf060ms SET jikeub_dt = demo_day()::TEXT, u_ip = '10.10.1.31', u_emp_no = '2001'
 WHERE bill_clf = '1' AND bill_no = 'AA12340003';

-- Notes and cheques received from customers.
INSERT INTO vf010ms (bill_no, bill_kd, bill_type, cust_cd, isu_dt, exp_dt, isur, pay_bank_cd, pay_bank_nm, rmks,
                     bill_amt, colt_dt, bill_proc_cd, bill_proc_dt, disc_slt_dt, disc_bank_cd, disc_rate, disc_term,
                     disc_coll_amt, disc_charge, disc_in_bank_cd, disc_disp_amt, u_emp_no, u_date, u_ip)
VALUES
  ('자가20261101', '1', '1', '0100000016', (demo_day() - 39), (demo_day() + 5), '(주)하나투어리스트', '0300000004',
   '하나은행', '단체객실료', 12500000, (demo_day() - 37), '0', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   '2001', (demo_day() - 37) + TIME '14:10:00', '10.10.1.31'),
  ('자가20261115', '1', '1', '0100000028', (demo_day() - 25), (demo_day() + 21), '(주)부산마이스', '0300000003',
   '우리은행', '기업 행사 연회장 대관료', 8800000, (demo_day() - 24), '0', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, '2001', (demo_day() - 24) + TIME '10:00:00', '10.10.1.31'),
  ('타수77120034', '1', '2', '0100000027', (demo_day() - 20), (demo_day() + 41), '강릉관광개발(주)', '0300000005',
   '농협은행 탈바네지점', '관광버스 제휴 수수료 (배서양도 어음)', 5400000, (demo_day() - 19), '0', NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, '2001', (demo_day() - 19) + TIME '16:45:00', '10.10.1.31'),
  ('가계00451', '2', '1', '0100000021', (demo_day() - 9), (demo_day() + 10), '장스키', '0300000002', '신한은행',
   '스키장비 임대 보증금', 2300000, (demo_day() - 9), '0', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   '2001', (demo_day() - 9) + TIME '11:30:00', '10.10.1.31'),
  ('당좌30098812', '3', '1', '0100000017', (demo_day() - 5), (demo_day() - 5), '(주)스마트스테이', '0300000001',
   '국민은행', '전월분 예약중개 정산 (당좌수표)', 6120000, (demo_day() - 5), '1', (demo_day() - 3), NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, '2001', (demo_day() - 3) + TIME '09:15:00', '10.10.1.31'),
  ('자가20261005', '1', '1', '0100000016', (demo_day() - 66), (demo_day() + 26), '(주)하나투어리스트', '0300000004',
   '하나은행', '단체객실료 (할인)', 15000000, (demo_day() - 65), '2', (demo_day() - 51), (demo_day() - 51),
   '0300000001', 6.500, 77, 15000, 205700, '0300000001', 14779300, '2001', (demo_day() - 51) + TIME '15:00:00',
   '10.10.1.31'),
  ('타수66030117', '1', '2', '0100000022', (demo_day() - 59), (demo_day() + 2), '(주)제주관광레저', '0300000003',
   '우리은행', '골프장 위탁운영 정산금 (배서)', 4200000, (demo_day() - 58), '3', (demo_day() - 38), NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, '2001', (demo_day() - 38) + TIME '13:20:00', '10.10.1.31'),
  ('표지10020', '4', '1', '0100000024', (demo_day() - 2), (demo_day() + 60), '(주)한길정보기술', '0300000006',
   '중소기업은행', '전산장비 매각대금', 9700000, (demo_day() - 1), '0', NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, '2001', (demo_day() - 1) + TIME '17:05:00', '10.10.1.31');
