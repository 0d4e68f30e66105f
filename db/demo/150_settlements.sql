-- What the demo company owes and is owed, settled as a resort's treasury
-- settles it, month after month up to the demo day:
--   - the card companies pay the month's card sales on the fifth business
--     day of the next month into the sales account (농협), less their fee;
--   - what the sales account holds above its float goes to the operating
--     account (국민) on the 8th;
--   - suppliers (외상매입금, 미지급금), the withheld income tax and social
--     insurance are paid on the 10th, the corporate card bills on the 15th,
--     from the operating account;
--   - the payroll account (신한) is funded from the operating account on
--     each payday with what the pay takes out of it;
--   - the travel agencies pay their invoices at the end of the next month,
--     and the reservation deposits of a month become room revenue at the
--     end of the next;
--   - the value-added tax of a quarter is paid on the 25th after it.
-- A payment never takes more than was owed at the end of the month it
-- settles, nor so much that the balance it settles would turn negative on
-- any later day (notes issued later, say); a transfer never takes an
-- account below what it keeps. The slips are written and confirmed on their
-- day by the treasury part (자금파트).
-- Only in a demo made from the demo day (not over an earlier version's demo,
-- see 000_demo_day.sql).
SELECT NOT EXISTS (SELECT 1 FROM schema_version o, schema_version d
                    WHERE d.file_name = 'db/demo/000_demo_day.sql' AND o.file_name LIKE 'db/demo/%'
                      AND o.applied_at < d.applied_at) AS demo_made_from_its_day \gset
\if :demo_made_from_its_day
SET LOCAL tv.engine = 'on';

-- The business day on or after a day.
CREATE FUNCTION pg_temp.workday(d DATE) RETURNS DATE
LANGUAGE sql IMMUTABLE AS
$$ SELECT d + CASE extract(ISODOW FROM d) WHEN 6 THEN 2 WHEN 7 THEN 1 ELSE 0 END $$;

-- The confirmed movements of an account, or of one value of one of its
-- balance items, per day in the account's own direction.
CREATE FUNCTION pg_temp.moves(p_acct TEXT, p_code TEXT, p_detail TEXT)
RETURNS TABLE (day DATE, mv NUMERIC) LANGUAGE sql STABLE AS
$$
  SELECT x.day, sum(x.mv) FROM (
    SELECT i.conf_date AS day, CASE WHEN a.dc_div = 'C' THEN i.c_amount - i.d_amount ELSE i.d_amount - i.c_amount END AS mv
      FROM vb011dt i JOIN va020ms a ON a.acct_code = i.acct_code
     WHERE p_code IS NOT NULL AND i.acct_code = p_acct AND i.mg_code = p_code AND i.mg_detail = p_detail
       AND i.conf_date IS NOT NULL
    UNION ALL
    SELECT l.conf_date, CASE WHEN a.dc_div = 'C' THEN l.c_amount - l.d_amount ELSE l.d_amount - l.c_amount END
      FROM vb011ms l JOIN va020ms a ON a.acct_code = l.acct_code
     WHERE p_code IS NULL AND l.acct_code = p_acct AND l.conf_date IS NOT NULL) x
  GROUP BY x.day
$$;

CREATE FUNCTION pg_temp.balance(p_acct TEXT, p_code TEXT, p_detail TEXT, p_day DATE) RETURNS NUMERIC
LANGUAGE sql STABLE AS
$$ SELECT coalesce(sum(mv), 0) FROM pg_temp.moves(p_acct, p_code, p_detail) WHERE day <= p_day $$;

-- The lowest balance at the end of any day from p_from through p_to.
CREATE FUNCTION pg_temp.lowest(p_acct TEXT, p_code TEXT, p_detail TEXT, p_from DATE, p_to DATE) RETURNS NUMERIC
LANGUAGE sql STABLE AS
$$
  SELECT least(b.base, coalesce(min(b.base + r.run), b.base))
    FROM (SELECT pg_temp.balance(p_acct, p_code, p_detail, p_from) AS base) b
    LEFT JOIN (SELECT day, sum(mv) OVER (ORDER BY day) AS run
                 FROM pg_temp.moves(p_acct, p_code, p_detail) WHERE day > p_from AND day <= p_to) r ON true
   GROUP BY b.base
$$;

-- What may be paid on p_day of what stood at p_owed_at: no more than that,
-- and not so much that the balance turns negative on a later day.
CREATE FUNCTION pg_temp.payable(p_acct TEXT, p_code TEXT, p_detail TEXT, p_owed_at DATE, p_day DATE) RETURNS NUMERIC
LANGUAGE sql STABLE AS
$$
  SELECT greatest(0, least(pg_temp.balance(p_acct, p_code, p_detail, p_owed_at),
                           pg_temp.lowest(p_acct, p_code, p_detail, p_day, 'infinity')))
$$;

-- The item values of a bank account line, a customer line and a card line.
CREATE FUNCTION pg_temp.bank_items(p_bank TEXT) RETURNS JSONB LANGUAGE sql STABLE AS
$$
  SELECT jsonb_build_array(jsonb_build_array(1, '103', a.c_code, b.c_name),
                           jsonb_build_array(2, '104', a.d_account, a.d_name))
    FROM va051ms a JOIN va050ms b ON b.c_code = a.c_code
   WHERE a.d_account = p_bank
$$;
CREATE FUNCTION pg_temp.customer_items(p_cust TEXT) RETURNS JSONB LANGUAGE sql STABLE AS
$$
  SELECT jsonb_build_array(jsonb_build_array(1, '101', c_code, c_name), jsonb_build_array(2, '102', c_num, NULL))
    FROM va050ms WHERE c_code = p_cust
$$;
CREATE FUNCTION pg_temp.card_items(p_card TEXT) RETURNS JSONB LANGUAGE sql STABLE AS
$$ SELECT jsonb_build_array(jsonb_build_array(1, '105', c_code, c_name)) FROM va050ms WHERE c_code = p_card $$;

-- Writes one confirmed slip of the treasury part on its day: lines are
-- [account, debit, credit, remark, items] with items [lineup, code, value, name].
CREATE FUNCTION pg_temp.add_slip(p_day DATE, p_lines JSONB) RETURNS TEXT
LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
  v_yy TEXT := to_char(p_day, 'YY');
  v_no TEXT;
  v_session INTEGER := extract(YEAR FROM p_day)::INTEGER - 1999;
  v_seq INTEGER := 0;
  l JSONB;
  i JSONB;
BEGIN
  SELECT 'K' || v_yy || lpad((coalesce(max(substr(slip_no, 4)::INTEGER), 0) + 1)::TEXT, 5, '0') INTO v_no
    FROM vb010ms WHERE slip_no LIKE 'K' || v_yy || '%';
  INSERT INTO vb010ms (slip_no, dept_code, slip_date, acc_date, slip_conf_yn, slip_del_yn, conf_date, conf_emp_no,
                       total_d_amt, total_c_amt, cr_emp_no, session_id, slip_kind, slip_type, sys_id,
                       u_date, u_ip, u_emp_no)
  SELECT v_no, '1112', p_day, p_day, 'Y', 'N', p_day, '2003',
         sum((x ->> 1)::NUMERIC), sum((x ->> 2)::NUMERIC), '2002', v_session, 'K', '1', 'V',
         p_day + TIME '10:40', '10.10.1.32', '2002'
    FROM jsonb_array_elements(p_lines) x;
  FOR l IN SELECT * FROM jsonb_array_elements(p_lines) LOOP
    INSERT INTO vb011ms (slip_no, slip_seq_no, acct_code, ref_data, d_amount, c_amount, conf_date, session_id)
    VALUES (v_no, v_seq, l ->> 0, l ->> 3, (l ->> 1)::NUMERIC, (l ->> 2)::NUMERIC, p_day, v_session);
    FOR i IN SELECT * FROM jsonb_array_elements(CASE WHEN jsonb_typeof(l -> 4) = 'array' THEN l -> 4 ELSE '[]' END) LOOP
      INSERT INTO vb011dt (slip_no, slip_seq_no, lineup_no, mg_code, mg_detail, mg_detail_name, acct_code,
                           d_amount, c_amount, conf_date, session_id)
      VALUES (v_no, v_seq, (i ->> 0)::INTEGER, i ->> 1, i ->> 2, nullif(i ->> 3, ''), l ->> 0,
              (l ->> 1)::NUMERIC, (l ->> 2)::NUMERIC, p_day, v_session);
    END LOOP;
    v_seq := v_seq + 1;
  END LOOP;
  INSERT INTO demo_settlement (slip_no, conf_date) VALUES (v_no, p_day);
  RETURN v_no;
END
$$;

CREATE TEMP TABLE demo_settlement (slip_no TEXT, conf_date DATE) ON COMMIT DROP;

DO $$
DECLARE
  c_operating CONSTANT TEXT := '054-21-0456-789';
  c_sales     CONSTANT TEXT := '351-0987-6543-21';
  c_payroll   CONSTANT TEXT := '140-011-223344';
  c_sales_float   CONSTANT NUMERIC := 500000000;
  c_payroll_float CONSTANT NUMERIC := 250000000;
  v_today DATE := demo_day();
  v_month DATE;     -- the month settled
  v_end   DATE;     -- its last day
  v_next  DATE;     -- the first day of the month after
  v_day   DATE;
  v_upto  DATE;
  v_amt   NUMERIC;
  v_fee   NUMERIC;
  v_vat_out NUMERIC;
  v_vat_in  NUMERIC;
  m TEXT;
  r RECORD;
BEGIN
  FOR v_month IN SELECT generate_series(make_date(extract(YEAR FROM v_today)::INTEGER - 2, 1, 1),
                                        date_trunc('month', v_today) - INTERVAL '1 month', INTERVAL '1 month')::DATE LOOP
    v_end := (v_month + INTERVAL '1 month - 1 day')::DATE;
    v_next := v_end + 1;
    m := extract(MONTH FROM v_month)::TEXT;

    -- card sales of the month, per card company, less the fee of 2.1%
    v_day := pg_temp.workday(v_next + 4);
    IF v_day <= v_today THEN
      FOR r IN SELECT c.c_code, c.c_name FROM va050ms c WHERE c.c_kind = '04' ORDER BY c.c_code LOOP
        v_amt := pg_temp.payable('1110420', '105', r.c_code, v_end, v_day);
        CONTINUE WHEN v_amt = 0;
        v_fee := round(v_amt * 0.021, -1);
        PERFORM pg_temp.add_slip(v_day, jsonb_build_array(
          jsonb_build_array('1110120', v_amt - v_fee, 0, m || '월 카드매출대금 정산 입금 (' || r.c_name || ')',
                            pg_temp.bank_items(c_sales)),
          jsonb_build_array('7130320', v_fee, 0, m || '월 카드매출 수수료 (' || r.c_name || ')',
                            '[[1, "118", "2110", "객실팀"], [7, "501", "02", "원가"]]'::JSONB),
          jsonb_build_array('1110420', 0, v_amt, m || '월 카드매출대금 정산 (' || r.c_name || ')',
                            pg_temp.card_items(r.c_code))));
      END LOOP;
    END IF;

    -- the sales account keeps its float; the rest goes to the operating account
    v_day := pg_temp.workday(v_next + 7);
    IF v_day <= v_today THEN
      v_upto := least(v_today, pg_temp.workday((v_next + INTERVAL '1 month')::DATE + 7) - 1);
      v_amt := trunc(pg_temp.lowest('1110120', '104', c_sales, v_day, v_upto) - c_sales_float, -7);
      IF v_amt > 0 THEN
        PERFORM pg_temp.add_slip(v_day, jsonb_build_array(
          jsonb_build_array('1110120', v_amt, 0, '매출입금 계좌 자금 이체 (운영자금)', pg_temp.bank_items(c_operating)),
          jsonb_build_array('1110120', 0, v_amt, '매출입금 계좌 자금 이체 (운영자금)', pg_temp.bank_items(c_sales))));
      END IF;
    END IF;

    -- suppliers, withholdings: the 10th
    v_day := pg_temp.workday(v_next + 9);
    IF v_day <= v_today THEN
      FOR r IN SELECT DISTINCT i.acct_code, i.mg_detail AS cust, c.c_name
                 FROM vb011dt i JOIN va050ms c ON c.c_code = i.mg_detail
                WHERE i.acct_code IN ('2110110', '2110320') AND i.mg_code = '101' AND i.conf_date <= v_end
                ORDER BY 1, 2 LOOP
        v_amt := pg_temp.payable(r.acct_code, '101', r.cust, v_end, v_day);
        CONTINUE WHEN v_amt = 0;
        PERFORM pg_temp.add_slip(v_day, jsonb_build_array(
          jsonb_build_array(r.acct_code, v_amt, 0,
                            r.c_name || CASE r.acct_code WHEN '2110110' THEN ' 외상대금 지급' ELSE ' ' || m || '월분 대금 지급' END,
                            pg_temp.customer_items(r.cust)),
          jsonb_build_array('1110120', 0, v_amt, r.c_name || ' 대금 송금', pg_temp.bank_items(c_operating))));
      END LOOP;
      FOR r IN SELECT * FROM (VALUES ('2110510', '원천세 및 지방소득세 납부'), ('2110520', '4대보험료 납부')) AS w(acct, what) LOOP
        v_amt := pg_temp.payable(r.acct, NULL, NULL, v_end, v_day);
        CONTINUE WHEN v_amt = 0;
        PERFORM pg_temp.add_slip(v_day, jsonb_build_array(
          jsonb_build_array(r.acct, v_amt, 0, m || '월 ' || r.what, NULL),
          jsonb_build_array('1110120', 0, v_amt, m || '월 ' || r.what, pg_temp.bank_items(c_operating))));
      END LOOP;
    END IF;

    -- corporate card bills: the 15th
    v_day := pg_temp.workday(v_next + 14);
    IF v_day <= v_today THEN
      FOR r IN SELECT c.c_code, c.c_name FROM va050ms c WHERE c.c_kind = '04' ORDER BY c.c_code LOOP
        v_amt := pg_temp.payable('2110330', '105', r.c_code, v_end, v_day);
        CONTINUE WHEN v_amt = 0;
        PERFORM pg_temp.add_slip(v_day, jsonb_build_array(
          jsonb_build_array('2110330', v_amt, 0, m || '월 법인카드 대금 결제 (' || r.c_name || ')', pg_temp.card_items(r.c_code)),
          jsonb_build_array('1110120', 0, v_amt, m || '월 법인카드 대금 결제 (' || r.c_name || ')',
                            pg_temp.bank_items(c_operating))));
      END LOOP;
    END IF;

    -- the value-added tax of the quarter that ended with the month
    IF extract(MONTH FROM v_month)::INTEGER % 3 = 0 THEN
      v_day := pg_temp.workday(v_next + 24);
      IF v_day <= v_today THEN
        v_vat_out := pg_temp.balance('2110530', NULL, NULL, v_end);
        v_vat_in := pg_temp.balance('1111220', NULL, NULL, v_end);
        IF v_vat_out > v_vat_in AND v_vat_in >= 0 THEN
          PERFORM pg_temp.add_slip(v_day, jsonb_build_array(
            jsonb_build_array('2110530', v_vat_out, 0,
                              extract(YEAR FROM v_month) || '년 ' || (extract(MONTH FROM v_month)::INTEGER / 3)
                              || '기 부가가치세 납부', NULL),
            jsonb_build_array('1111220', 0, v_vat_in, '부가세대급금 상계', NULL),
            jsonb_build_array('1110120', 0, v_vat_out - v_vat_in, '부가가치세 납부', pg_temp.bank_items(c_operating))));
        END IF;
      END IF;
    END IF;

    -- the travel agencies' invoices of the month, at the end of the next
    v_day := (v_next + INTERVAL '2 months - 1 day')::DATE;
    v_day := v_day - CASE extract(ISODOW FROM v_day) WHEN 6 THEN 1 WHEN 7 THEN 2 ELSE 0 END;
    IF v_day <= v_today THEN
      FOR r IN SELECT DISTINCT i.mg_detail AS cust, c.c_name
                 FROM vb011dt i JOIN va050ms c ON c.c_code = i.mg_detail
                WHERE i.acct_code = '1110430' AND i.mg_code = '101' AND i.conf_date <= v_end ORDER BY 1 LOOP
        v_amt := pg_temp.payable('1110430', '101', r.cust, v_end, v_day);
        CONTINUE WHEN v_amt = 0;
        PERFORM pg_temp.add_slip(v_day, jsonb_build_array(
          jsonb_build_array('1110120', v_amt, 0, r.c_name || ' ' || m || '월분 객실료 입금', pg_temp.bank_items(c_sales)),
          jsonb_build_array('1110430', 0, v_amt, r.c_name || ' ' || m || '월분 객실료 회수', pg_temp.customer_items(r.cust))));
      END LOOP;

      -- the reservation deposits of the month, used by the guests' stays
      v_amt := pg_temp.payable('2110470', NULL, NULL, v_end, v_day);
      IF v_amt > 0 THEN
        PERFORM pg_temp.add_slip(v_day, jsonb_build_array(
          jsonb_build_array('2110470', v_amt, 0, m || '월 예약금 객실료 대체', NULL),
          jsonb_build_array('5110110', 0, v_amt, m || '월 예약금 객실료 대체', '[[1, "118", "2111", "프론트파트"]]'::JSONB)));
      END IF;
    END IF;
  END LOOP;

  -- The payroll account is funded on each payday with what the day takes
  -- out of it beyond its float.
  FOR v_day IN SELECT DISTINCT l.conf_date FROM vb011dt l
                WHERE l.acct_code = '1110120' AND l.mg_code = '104' AND l.mg_detail = c_payroll AND l.c_amount > 0
                  AND l.conf_date IS NOT NULL
                ORDER BY 1 LOOP
    v_upto := coalesce((SELECT min(l.conf_date) - 1 FROM vb011dt l
                         WHERE l.acct_code = '1110120' AND l.mg_code = '104' AND l.mg_detail = c_payroll
                           AND l.c_amount > 0 AND l.conf_date > v_day), v_today);
    v_amt := c_payroll_float - pg_temp.lowest('1110120', '104', c_payroll, v_day, v_upto);
    IF v_amt > 0 THEN
      PERFORM pg_temp.add_slip(v_day, jsonb_build_array(
        jsonb_build_array('1110120', v_amt, 0, '급여 지급자금 이체', pg_temp.bank_items(c_payroll)),
        jsonb_build_array('1110120', 0, v_amt, '급여 지급자금 이체', pg_temp.bank_items(c_operating))));
    END IF;
  END LOOP;
END
$$;

-- The operating income/expense rows of the card fees.
SELECT pr_vzi100_02(slip_no, '1', to_char(conf_date, 'YYYYMM'), NULL, '0', 'N', '2003')
  FROM demo_settlement ORDER BY slip_no;
\endif
