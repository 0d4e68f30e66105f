-- Package pk_v_journalize: confirmation of slips and its cancellation.
--
-- DEF_CONFDATE checks that a slip may be confirmed (flag '1') or have its
-- confirmation cancelled (flag '2') on the given day by the given employee,
-- and locks it for the rest of the transaction; PR_JOURNALMAIN checks again
-- and does it: it sets or clears CONF_DATE on the header, the lines and the
-- item values and posts the slip into every derived table, or takes the
-- posting back, in the caller's transaction. Both answer 'T' on success and
-- 'E' followed by the reason otherwise; after an 'E' nothing was changed.
-- Their statements look up one slip by its number, for which one prepared
-- plan serves every call: planning them anew each time would cost more than
-- the posting itself. The tables they read are in memory, where an index
-- probe costs about what a page read in sequence does: priced so, the plans
-- probe the chart, the rules and the common codes by key instead of reading
-- them whole for every slip.
SET client_min_messages = warning;
CREATE SCHEMA IF NOT EXISTS pk_v_journalize;

-- Finance approval authority of an employee on a day, decided here and not
-- only by the screen. NULL when granted, otherwise the refusal.
CREATE OR REPLACE FUNCTION pk_v_journalize.authority_refusal(p_emp_no TEXT, p_day DATE) RETURNS TEXT
LANGUAGE plpgsql STABLE AS
$$ BEGIN
  RETURN (SELECT CASE
                   WHEN count(*) = 0 THEN '승인권한에 등록되지 않은 사용자입니다.!'
                   WHEN count(*) FILTER (WHERE charge_yn = 'Y') = 0 THEN '재무승인 권한이 없는 사용자 입니다.!'
                 END
            FROM va010ms WHERE emp_no = p_emp_no AND p_day BETWEEN st_date AND ed_date);
END $$;

-- Why a request of a run may not be made, or NULL: its flag, its day and the
-- employee's authority on that day, decided before the books are locked.
CREATE OR REPLACE FUNCTION pk_v_journalize.request_refusal(p_flag TEXT, p_day DATE, p_emp_no TEXT) RETURNS TEXT
LANGUAGE plpgsql STABLE AS
$$ BEGIN
  IF p_flag IS NULL OR p_flag NOT IN ('1', '2') THEN
    RETURN '확정 처리구분이 올바르지 않습니다.(' || coalesce(p_flag, '') || ')';
  ELSIF p_day IS NULL THEN
    RETURN '확정일자가 올바르지 않습니다.!';
  END IF;
  RETURN pk_v_journalize.authority_refusal(p_emp_no, p_day);
END $$;

-- The first refusal among the slips of a run, in the run's order, or NULL:
-- flag '1' confirms a slip on its day, '2' cancels the confirmation made on
-- it. Locks the slips without waiting: a slip that another session holds is
-- refused at once. One statement looks at the headers, the lines' sums and
-- the terms of every slip; the closing flags are read without locks
-- (PR_JOURNALMAIN checks them again under the books' lock, which every
-- closing takes too). A slip named twice in a run is refused first.
CREATE OR REPLACE FUNCTION pk_v_journalize.slips_refusal(p_flags TEXT[], p_slips TEXT[], p_days DATE[])
RETURNS TEXT
LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
  v_held INTEGER;  -- the first slip of the run another session holds
  v_msg  TEXT;
BEGIN
  IF cardinality(p_slips) > 1 THEN
    SELECT '같은 전표를 한 번에 두 번 처리할 수 없습니다.(' || d.s || ')' INTO v_msg
      FROM (SELECT u.s, u.k, min(u.k) OVER (PARTITION BY u.s) AS first
              FROM unnest(p_slips) WITH ORDINALITY u(s, k)) d
     WHERE d.k > d.first ORDER BY d.k LIMIT 1;
    IF v_msg IS NOT NULL THEN
      RETURN v_msg;
    END IF;
  END IF;
  BEGIN
    PERFORM 1 FROM vb010ms WHERE slip_no = ANY (p_slips) ORDER BY slip_no FOR UPDATE NOWAIT;
  EXCEPTION WHEN lock_not_available THEN
    -- the locks of the failed statement went with it: find the slip held
    FOR i IN 1..cardinality(p_slips) LOOP
      BEGIN
        PERFORM 1 FROM vb010ms WHERE slip_no = p_slips[i] FOR UPDATE NOWAIT;
      EXCEPTION WHEN lock_not_available THEN
        v_held := i;
        EXIT;
      END;
    END LOOP;
  END;
  SELECT x.msg INTO v_msg
    FROM (SELECT r.ord, CASE
             WHEN r.ord = v_held THEN '다른 사용자가 처리 중인 전표입니다. 잠시 후 다시 하세요.(' || r.slip || ')'
             WHEN h.slip_no IS NULL THEN '해당 전표가 없습니다.(' || coalesce(r.slip, '') || ')'
             WHEN h.slip_del_yn = 'Y' THEN '삭제된 전표는 확정 또는 확정취소 할 수 없습니다.(' || r.slip || ')'
             WHEN r.flag = '1' AND h.conf_date IS NOT NULL
               THEN '이미 확정된 전표입니다.(' || r.slip || ', ' || to_char(h.conf_date, 'YYYY-MM-DD') || ')'
             WHEN r.flag = '1' AND s.n IS NULL THEN '내역이 없는 전표는 확정할 수 없습니다.(' || r.slip || ')'
             WHEN r.flag = '1' AND (s.d <> s.c OR s.d <> h.total_d_amt OR s.c <> h.total_c_amt)
               THEN '차,대변 합계가 맞지 않는 전표는 확정할 수 없습니다.(' || r.slip || ')'
             WHEN r.flag = '1' AND t.session_id IS NULL
               THEN '확정일자(' || to_char(r.day, 'YYYY-MM-DD') || ')에 등록된 기수가 없습니다.관리자에게 문의하세요.!('
                    || r.slip || ')'
             WHEN r.flag = '2' AND h.conf_date IS NULL THEN '확정되지 않은 전표입니다.(' || r.slip || ')'
             WHEN r.flag = '2' AND h.conf_date <> r.day
               THEN '확정일자가 다릅니다.(' || r.slip || ': ' || to_char(h.conf_date, 'YYYY-MM-DD') || ')'
             -- the closing flags of the confirmation day, then of the writing day
             ELSE coalesce(pk_v_close.closed_reason(r.day, false),
                           CASE WHEN h.slip_date <> r.day THEN pk_v_close.closed_reason(h.slip_date, false) END)
                  || '(' || r.slip || ')'
           END AS msg
      FROM unnest(p_flags, p_slips, p_days) WITH ORDINALITY r(flag, slip, day, ord)
      LEFT JOIN vb010ms h ON h.slip_no = r.slip
      LEFT JOIN LATERAL (SELECT count(*) AS n, sum(l.d_amount) AS d, sum(l.c_amount) AS c
                           FROM vb011ms l WHERE l.slip_no = r.slip HAVING count(*) > 0) s ON r.flag = '1'
      LEFT JOIN vi010ms t ON r.flag = '1' AND r.day BETWEEN t.st_date AND t.ed_date
     WHERE v_held IS NULL OR r.ord <= v_held) x
   WHERE x.msg IS NOT NULL
   ORDER BY x.ord
   LIMIT 1;
  RETURN v_msg;
END
$$;

-- Sets (or with p_day NULL clears) the confirmation date of slips' headers,
-- lines and item values and records the rows it changes in the history, in
-- one statement per table that reads each row as it was before: the history
-- rows the slips' trigger would write, without a trigger call for each row.
-- Nothing but the confirmation date (and on the header the confirming
-- employee) changes, so the row after is the row before with those columns
-- replaced: one JSON image of each row is built instead of two.
DROP FUNCTION IF EXISTS pk_v_journalize.set_conf_date(TEXT, DATE, TEXT);
CREATE OR REPLACE FUNCTION pk_v_journalize.set_conf_dates(p_slip_nos TEXT[], p_day DATE, p_emp_no TEXT) RETURNS VOID
LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
  v_emp  TEXT := pk_v_auth.history_emp();
  v_ip   TEXT := left(nullif(current_setting('tv.ws_ip', true), ''), 40);
  v_prog TEXT := left(nullif(current_setting('tv.program', true), ''), 20);
  v_op   TEXT := CASE WHEN p_day IS NULL THEN 'CANCEL' ELSE 'CONFIRM' END;
  v_date JSONB := jsonb_build_object('conf_date', p_day);
BEGIN
  PERFORM set_config('tv.history', 'engine', true);
  WITH was AS (SELECT * FROM vb010ms WHERE slip_no = ANY (p_slip_nos)),
  done AS (UPDATE vb010ms SET conf_date = p_day, conf_emp_no = p_emp_no WHERE slip_no = ANY (p_slip_nos))
  INSERT INTO audit.history (emp_no, ws_ip, program_id, table_name, operation, row_key, slip_no,
                             before_row, after_row)
  SELECT v_emp, v_ip, v_prog, 'vb010ms', v_op, w.slip_no, w.slip_no, b,
         b || v_date || jsonb_build_object('conf_emp_no', p_emp_no)
    FROM was w, to_jsonb(w) b
   WHERE w.conf_date IS DISTINCT FROM p_day
   ORDER BY w.slip_no;
  WITH was AS (SELECT * FROM vb011ms WHERE slip_no = ANY (p_slip_nos)),
  done AS (UPDATE vb011ms SET conf_date = p_day WHERE slip_no = ANY (p_slip_nos))
  INSERT INTO audit.history (emp_no, ws_ip, program_id, table_name, operation, row_key, slip_no,
                             before_row, after_row)
  SELECT v_emp, v_ip, v_prog, 'vb011ms', v_op, w.slip_no || '/' || w.slip_seq_no, w.slip_no, b, b || v_date
    FROM was w, to_jsonb(w) b
   WHERE w.conf_date IS DISTINCT FROM p_day
   ORDER BY w.slip_no, w.slip_seq_no;
  WITH was AS (SELECT * FROM vb011dt WHERE slip_no = ANY (p_slip_nos)),
  done AS (UPDATE vb011dt SET conf_date = p_day WHERE slip_no = ANY (p_slip_nos))
  INSERT INTO audit.history (emp_no, ws_ip, program_id, table_name, operation, row_key, slip_no,
                             before_row, after_row)
  SELECT v_emp, v_ip, v_prog, 'vb011dt', v_op, w.slip_no || '/' || w.slip_seq_no || '/' || w.lineup_no, w.slip_no,
         b, b || v_date
    FROM was w, to_jsonb(w) b
   WHERE w.conf_date IS DISTINCT FROM p_day
   ORDER BY w.slip_no, w.slip_seq_no, w.lineup_no;
  PERFORM set_config('tv.history', '', true);
END
$$;

-- The accounts of the slips whose sums would pass the columns' seventeen
-- digits: those whose largest kept total and the slips' amounts on them
-- reach it, or else the account of the largest line.
DROP FUNCTION IF EXISTS pk_v_journalize.overflow_refusal(TEXT);
CREATE OR REPLACE FUNCTION pk_v_journalize.overflow_refusal(p_slip_nos TEXT[]) RETURNS TEXT
LANGUAGE sql STABLE AS
$$
  WITH lines AS (
    SELECT l.acct_code, sum(abs(l.d_amount) + abs(l.c_amount)) AS amt,
           coalesce((SELECT max(greatest(abs(m.d_amount), abs(m.c_amount), abs(m.bd_amount), abs(m.bc_amount),
                                         abs(m.bal_amount)))
                       FROM vb071ms m WHERE m.acct_code = l.acct_code), 0) AS kept
      FROM vb011ms l WHERE l.slip_no = ANY (p_slip_nos) GROUP BY l.acct_code),
  named AS (
    SELECT acct_code FROM lines WHERE amt + kept >= 1e17
    UNION ALL
    SELECT acct_code FROM (SELECT acct_code FROM lines ORDER BY amt DESC LIMIT 1) biggest
     WHERE NOT EXISTS (SELECT 1 FROM lines WHERE amt + kept >= 1e17))
  SELECT '금액 합계가 자릿수를 넘어 확정할 수 없습니다. 계정: '
         || string_agg(n.acct_code || coalesce(' ' || btrim(a.acct_name), ''), ', ' ORDER BY n.acct_code)
         || '(' || array_to_string(p_slip_nos, ', ') || ')'
    FROM named n LEFT JOIN va020ms a ON a.acct_code = n.acct_code
$$;

-- The checks both calls make for one slip.
DROP FUNCTION IF EXISTS pk_v_journalize.refusal(TEXT, TEXT, DATE, TEXT, BOOLEAN);
CREATE OR REPLACE FUNCTION pk_v_journalize.refusal(p_flag TEXT, p_slip_no TEXT, p_day DATE, p_emp_no TEXT)
RETURNS TEXT
LANGUAGE sql VOLATILE AS
$$
  SELECT coalesce(pk_v_journalize.request_refusal(p_flag, p_day, p_emp_no),
                  pk_v_journalize.slips_refusal(ARRAY[p_flag], ARRAY[p_slip_no], ARRAY[p_day]))
$$;

CREATE OR REPLACE FUNCTION pk_v_journalize.def_confdate(pflagv TEXT, pslip_no TEXT, pconf_date TEXT,
                                                        pconf_emp_no TEXT) RETURNS TEXT
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_generic_plan SET random_page_cost = 1.1 AS
$$
DECLARE
  a     RECORD := pk_v_auth.acting(pconf_emp_no);
  v_msg TEXT := a.refusal;
BEGIN
  IF v_msg IS NULL THEN
    v_msg := pk_v_journalize.refusal(btrim(pflagv), btrim(pslip_no), pk_v_slip_01.to_day(pconf_date), a.emp_no);
  END IF;
  RETURN CASE WHEN v_msg IS NULL THEN 'T' ELSE 'E' || v_msg END;
END
$$;

CREATE OR REPLACE FUNCTION pk_v_journalize.pr_journalmain(pflagv TEXT, pslip_no TEXT, pconf_date TEXT,
                                                          pconf_emp_no TEXT) RETURNS TEXT
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_generic_plan SET random_page_cost = 1.1 AS
$$
DECLARE
  v_flag TEXT := btrim(pflagv);
  v_no   TEXT := btrim(pslip_no);
  v_day  DATE := pk_v_slip_01.to_day(pconf_date);
  a      RECORD := pk_v_auth.acting(pconf_emp_no);
  v_emp  TEXT := a.emp_no;
  v_msg  TEXT := a.refusal;
BEGIN
  -- Who asks, and his approval authority, are settled before the books'
  -- lock: a session that may not confirm never holds it.
  IF v_msg IS NULL THEN
    v_msg := pk_v_journalize.request_refusal(v_flag, v_day, v_emp);
  END IF;
  IF v_msg IS NULL THEN
    v_msg := pk_v_post.lock_books();
  END IF;
  IF v_msg IS NULL THEN
    v_msg := pk_v_journalize.slips_refusal(ARRAY[v_flag], ARRAY[v_no], ARRAY[v_day]);
  END IF;
  IF v_msg IS NOT NULL THEN
    RETURN 'E' || v_msg;
  END IF;
  -- A sum beyond the columns' digits takes the whole confirmation back and
  -- names the account, instead of a bare overflow.
  BEGIN
    PERFORM pk_v_post.enter_engine();
    IF v_flag = '1' THEN
      PERFORM pk_v_journalize.set_conf_dates(ARRAY[v_no], v_day, v_emp);
      PERFORM pk_v_post.post_slips(ARRAY[v_no], v_day, 1);
    ELSE
      PERFORM pk_v_post.post_slips(ARRAY[v_no], v_day, -1);
      PERFORM pk_v_journalize.set_conf_dates(ARRAY[v_no], NULL, NULL);
    END IF;
    PERFORM pk_v_note.post_forms(v_no, v_flag);
    PERFORM pk_v_post.leave_engine();
  EXCEPTION WHEN numeric_value_out_of_range THEN
    RETURN 'E' || pk_v_journalize.overflow_refusal(ARRAY[v_no]);
  END;
  RETURN 'T';
END
$$;

-- The operating income/expense rows of confirmed slips: one row per line of
-- a revenue, cost or expense account (classes 4-9), with the operating code
-- of item position 6 when the line carries one, and the month, remark,
-- confirmed amount and paid flag given by the confirmation screen (a month
-- of digits or empty for the confirmation month; a confirmed amount that is
-- not a whole number counts as 0). Answers the number of rows written.
CREATE OR REPLACE FUNCTION pk_v_journalize.register_operating(p_slip_nos TEXT[], paccept_ym TEXT, pacct_rem TEXT,
                                                              pacct_amt TEXT, pacct_give TEXT, pu_emp_no TEXT)
RETURNS INTEGER
LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
  v_ym  TEXT := pk_v_journalize.operating_month(paccept_ym);
  v_amt NUMERIC := CASE WHEN replace(btrim(coalesce(pacct_amt, '')), ',', '') ~ '^-?[0-9]{1,15}$'
                        THEN replace(btrim(pacct_amt), ',', '')::NUMERIC ELSE 0 END;
  v_give TEXT := CASE WHEN upper(btrim(pacct_give)) = 'Y' THEN 'Y' ELSE 'N' END;
  v_count INTEGER;
BEGIN
  INSERT INTO vz100ms (slip_no, slip_seq, sli_date, slip_date, acct_code, ref_data, dept_code, dr_amt, cr_amt,
                       vat_amt, adj_amt, bu_acct_code, apply_ym, except_yn, acct_rem, acct_amt, give_yn, re_yn,
                       u_date, u_emp_no)
  SELECT l.slip_no, l.slip_seq_no, h.slip_date, h.conf_date, l.acct_code, l.ref_data, h.dept_code,
         l.d_amount, l.c_amount, coalesce(l.vat_amount, 0), 0,
         (SELECT left(i.mg_detail, 6) FROM vb011dt i
           WHERE i.slip_no = l.slip_no AND i.slip_seq_no = l.slip_seq_no AND i.lineup_no = 6
             AND EXISTS (SELECT 1 FROM vx010ms x WHERE x.bu_acct_code = left(i.mg_detail, 6))),
         coalesce(v_ym, to_char(h.conf_date, 'YYYYMM')),
         'N', nullif(btrim(pacct_rem), ''), v_amt, v_give, 'N', LOCALTIMESTAMP(0), left(btrim(pu_emp_no), 10)
    FROM vb010ms h
    JOIN vb011ms l ON l.slip_no = h.slip_no
   WHERE h.slip_no = ANY (p_slip_nos) AND h.conf_date IS NOT NULL AND pk_v_ledger.resets(l.acct_code)
  ON CONFLICT (slip_no, slip_seq) DO UPDATE
     SET apply_ym = EXCLUDED.apply_ym, acct_rem = EXCLUDED.acct_rem, acct_amt = EXCLUDED.acct_amt,
         give_yn = EXCLUDED.give_yn, u_date = EXCLUDED.u_date, u_emp_no = EXCLUDED.u_emp_no;
  GET DIAGNOSTICS v_count = ROW_COUNT;
  RETURN v_count;
END
$$;

-- The application month as its digits, NULL when none is given.
CREATE OR REPLACE FUNCTION pk_v_journalize.operating_month(paccept_ym TEXT) RETURNS TEXT
LANGUAGE sql IMMUTABLE AS
$$ SELECT nullif(regexp_replace(coalesce(paccept_ym, ''), '[^0-9]', '', 'g'), '') $$;

-- Why an application month cannot be used, or NULL.
CREATE OR REPLACE FUNCTION pk_v_journalize.operating_month_refusal(paccept_ym TEXT) RETURNS TEXT
LANGUAGE sql IMMUTABLE AS
$$
  SELECT '영업수지 적용월이 올바르지 않습니다.(' || paccept_ym || ')'
   WHERE pk_v_journalize.operating_month(paccept_ym) !~ '^[0-9]{4}(0[1-9]|1[0-2])$'
$$;

-- Registers (flag '1') or removes (flag '2') the operating income/expense
-- rows of one confirmed slip (register_operating). Answers 'T' and the
-- number of rows, or 'E…'.
CREATE OR REPLACE FUNCTION pr_vzi100_02(pslip_no TEXT, pflagv TEXT, paccept_ym TEXT, pacct_rem TEXT,
                                        pacct_amt TEXT, pacct_give TEXT, pu_emp_no TEXT) RETURNS TEXT
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS
$$
DECLARE
  v_no  TEXT := btrim(pslip_no);
  v_flag TEXT := btrim(pflagv);
  a RECORD := pk_v_auth.acting(pu_emp_no);
  v_msg TEXT := coalesce(a.refusal, pk_v_journalize.operating_month_refusal(paccept_ym));
  h RECORD;
  v_count INTEGER;
BEGIN
  IF a.refusal IS NOT NULL THEN
    RETURN 'E' || a.refusal;
  END IF;
  IF v_flag NOT IN ('1', '2') THEN
    RETURN 'E영업수지 처리구분이 올바르지 않습니다.(' || coalesce(v_flag, '') || ')';
  END IF;
  IF v_msg IS NOT NULL THEN
    RETURN 'E' || v_msg;
  END IF;
  SELECT * INTO h FROM vb010ms WHERE slip_no = v_no;
  IF NOT FOUND THEN
    RETURN 'E해당 전표가 없습니다.(' || coalesce(v_no, '') || ')';
  END IF;
  IF v_flag = '2' THEN
    DELETE FROM vz100ms WHERE slip_no = v_no;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN 'T' || v_count;
  END IF;
  IF h.conf_date IS NULL THEN
    RETURN 'E확정되지 않은 전표는 영업수지를 등록할 수 없습니다.(' || v_no || ')';
  END IF;
  RETURN 'T' || pk_v_journalize.register_operating(ARRAY[v_no], paccept_ym, pacct_rem, pacct_amt, pacct_give,
                                                    a.emp_no);
END
$$;

-- Confirms and cancels the slips the confirmation screen ticked, in one
-- call that posts them together: the lists name per slip (in the screen's
-- order, separated by commas) the flag ('1' confirm, '2' cancel), the slip
-- and the day (the confirmation day to give, or for a cancellation the day
-- the slip was confirmed on); the operating income/expense rows of each
-- slip are registered or removed with the strip's month, remark, amount and
-- paid flag. All or nothing: the first refusal in the run's order is
-- answered 'E' with its text, which names the slip, and nothing is changed;
-- otherwise 'T' and the number of slips. The employee's authority on each
-- day is checked before the books are locked.
CREATE OR REPLACE FUNCTION pk_v_journalize.pr_journalbatch(pflagv TEXT, pslip_no TEXT, pconf_date TEXT,
                                                           pconf_emp_no TEXT, paccept_ym TEXT, pacct_rem TEXT,
                                                           pacct_amt TEXT, pacct_give TEXT) RETURNS TEXT
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_generic_plan SET random_page_cost = 1.1 AS
$$
DECLARE
  v_flags TEXT[] := regexp_split_to_array(btrim(coalesce(pflagv, '')), '\s*,\s*');
  v_slips TEXT[] := regexp_split_to_array(btrim(coalesce(pslip_no, '')), '\s*,\s*');
  v_texts TEXT[] := regexp_split_to_array(btrim(coalesce(pconf_date, '')), '\s*,\s*');
  v_days  DATE[];
  a       RECORD := pk_v_auth.acting(pconf_emp_no);
  v_emp   TEXT := a.emp_no;
  v_msg   TEXT;
  v_slip  TEXT;
  g RECORD;
BEGIN
  IF a.refusal IS NOT NULL THEN
    RETURN 'E' || a.refusal;
  END IF;
  IF v_slips = ARRAY[''] THEN
    RETURN 'T0';
  ELSIF cardinality(v_flags) <> cardinality(v_slips) OR cardinality(v_texts) <> cardinality(v_slips) THEN
    RETURN 'E확정할 전표의 목록이 올바르지 않습니다.!';
  END IF;
  v_days := ARRAY(SELECT pk_v_slip_01.to_day(d) FROM unnest(v_texts) WITH ORDINALITY u(d, k) ORDER BY k);
  -- the requests and the authority of each day of the run, in its order
  SELECT x.msg INTO v_msg
    FROM (SELECT min(u.k) AS k, pk_v_journalize.request_refusal(u.f, u.d, v_emp) AS msg
            FROM unnest(v_flags, v_days) WITH ORDINALITY u(f, d, k) GROUP BY u.f, u.d) x
   WHERE x.msg IS NOT NULL ORDER BY x.k LIMIT 1;
  v_msg := coalesce(v_msg, pk_v_journalize.operating_month_refusal(paccept_ym));
  IF v_msg IS NULL THEN
    v_msg := pk_v_post.lock_books();
  END IF;
  IF v_msg IS NULL THEN
    v_msg := pk_v_journalize.slips_refusal(v_flags, v_slips, v_days);
  END IF;
  IF v_msg IS NOT NULL THEN
    RETURN 'E' || v_msg;
  END IF;

  BEGIN
    PERFORM pk_v_post.enter_engine();
    -- per day, the cancellations (on the days of their confirmations) and
    -- then the confirmations
    FOR g IN SELECT u.f, u.d, array_agg(u.s ORDER BY u.k) AS slips
               FROM unnest(v_flags, v_slips, v_days) WITH ORDINALITY u(f, s, d, k)
              GROUP BY u.f, u.d ORDER BY u.f DESC, u.d LOOP
      IF g.f = '1' THEN
        PERFORM pk_v_journalize.set_conf_dates(g.slips, g.d, v_emp);
        PERFORM pk_v_post.post_slips(g.slips, g.d, 1);
      ELSE
        PERFORM pk_v_post.post_slips(g.slips, g.d, -1);
        PERFORM pk_v_journalize.set_conf_dates(g.slips, NULL, NULL);
      END IF;
    END LOOP;
    -- forms issued or given back, slip by slip: a refusal names its slip
    FOR i IN 1..cardinality(v_slips) LOOP
      v_slip := v_slips[i];
      PERFORM pk_v_note.post_forms(v_slip, v_flags[i]);
    END LOOP;
    PERFORM pk_v_post.leave_engine();
    DELETE FROM vz100ms
     WHERE slip_no = ANY (ARRAY(SELECT u.s FROM unnest(v_flags, v_slips) u(f, s) WHERE u.f = '2'));
    PERFORM pk_v_journalize.register_operating(
      ARRAY(SELECT u.s FROM unnest(v_flags, v_slips) u(f, s) WHERE u.f = '1'),
      paccept_ym, pacct_rem, pacct_amt, pacct_give, v_emp);
  EXCEPTION WHEN OTHERS THEN
    -- a business refusal raised on the way takes the run back whole, and so
    -- does a sum beyond the columns' digits, naming its account
    IF SQLSTATE = '22003' THEN
      RETURN 'E' || pk_v_journalize.overflow_refusal(v_slips);
    ELSIF left(SQLSTATE, 2) <> 'UE' THEN
      RAISE;
    END IF;
    RETURN 'E' || SQLERRM || CASE WHEN v_slip IS NOT NULL AND strpos(SQLERRM, v_slip) = 0
                                  THEN '(' || v_slip || ')' ELSE '' END;
  END;
  RETURN 'T' || cardinality(v_slips);
END
$$;
