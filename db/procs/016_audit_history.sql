-- The history of changes and its seals.
--
-- A history row names the employee of the session's login (whatever the
-- session set), the workstation and program the client announced, and the
-- login itself. Seals chain hashes over the rows, so that a row changed
-- afterwards, even by the schema's owner, is found by verify_seals.
SET client_min_messages = warning;

-- The history row of a change. The key is joined in the function itself,
-- without running a query for every row a statement changes.
CREATE OR REPLACE FUNCTION audit.record_change() RETURNS TRIGGER
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS
$$
DECLARE
  v_old JSONB;
  v_new JSONB;
  v_row JSONB;
  v_key TEXT;
  v_col TEXT;
  v_op  TEXT := TG_OP;
BEGIN
  IF TG_OP <> 'INSERT' THEN
    v_old := to_jsonb(OLD);
  END IF;
  IF TG_OP <> 'DELETE' THEN
    v_new := to_jsonb(NEW);
  END IF;
  IF TG_OP = 'UPDATE' AND v_old = v_new THEN
    RETURN NULL;
  END IF;
  v_row := coalesce(v_new, v_old);
  FOREACH v_col IN ARRAY TG_ARGV LOOP
    v_key := CASE WHEN v_key IS NULL THEN '' ELSE v_key || '/' END || coalesce(v_row ->> v_col, '');
  END LOOP;
  IF TG_OP = 'UPDATE' THEN
    IF v_row ? 'conf_date' AND TG_TABLE_NAME IN ('vb010ms', 'vb011ms', 'vb011dt')
       AND (v_old ->> 'conf_date') IS DISTINCT FROM (v_new ->> 'conf_date') THEN
      v_op := CASE WHEN v_new ->> 'conf_date' IS NULL THEN 'CANCEL' ELSE 'CONFIRM' END;
    ELSIF v_row ? 'close_yn' AND (v_old ->> 'close_yn') IS DISTINCT FROM (v_new ->> 'close_yn') THEN
      v_op := CASE WHEN v_new ->> 'close_yn' = 'Y' THEN 'CLOSE' ELSE 'REOPEN' END;
    END IF;
  END IF;
  INSERT INTO audit.history (emp_no, ws_ip, program_id, table_name, operation, row_key, slip_no,
                             before_row, after_row)
  VALUES (pk_v_auth.history_emp(),
          left(nullif(current_setting('tv.ws_ip', true), ''), 40),
          left(nullif(current_setting('tv.program', true), ''), 20),
          TG_TABLE_NAME, v_op, coalesce(v_key, ''), left(v_row ->> 'slip_no', 8), v_old, v_new);
  RETURN NULL;
END
$$;

-- The text of a history row that its seal hashes: every column, in a fixed
-- order, so that a column added to the history later changes no seal.
CREATE OR REPLACE FUNCTION audit.row_text(h audit.history) RETURNS TEXT
LANGUAGE sql IMMUTABLE AS
$$
  SELECT json_build_array(h.history_id, h.changed_at, h.tx_id, h.emp_no, h.ws_ip, h.program_id, h.db_user,
                          h.table_name, h.operation, h.row_key, h.slip_no, h.before_row, h.after_row)::TEXT
$$;

-- The hash of the rows of transactions [p_from, p_to) and their count: the
-- rows in the order they were written, hashed in blocks of ten thousand, the
-- block hashes hashed again (a month's history never has to be one text).
CREATE OR REPLACE FUNCTION audit.rows_hash(p_from BIGINT, p_to BIGINT, OUT row_count BIGINT, OUT hash TEXT)
LANGUAGE sql STABLE AS
$$
  WITH r AS (SELECT audit.row_text(h) AS t, row_number() OVER (ORDER BY h.history_id) - 1 AS n
               FROM audit.history h
              WHERE h.tx_id >= p_from AND h.tx_id < p_to),
  b AS (SELECT n / 10000 AS blk, count(*) AS c,
               encode(sha256(convert_to(string_agg(t, E'\n' ORDER BY n), 'UTF8')), 'hex') AS h
          FROM r GROUP BY 1)
  SELECT coalesce(sum(c), 0)::BIGINT,
         encode(sha256(convert_to(coalesce(string_agg(h, '' ORDER BY blk), ''), 'UTF8')), 'hex')
    FROM b
$$;

CREATE OR REPLACE FUNCTION audit.chain_hash(p_previous TEXT, s audit.seal) RETURNS TEXT
LANGUAGE sql IMMUTABLE AS
$$
  SELECT encode(sha256(convert_to(concat_ws('|', coalesce(p_previous, ''), s.seal_no, s.sealed_at, s.db_user,
                                            coalesce(s.emp_no, ''), s.reason, s.tx_from, s.tx_to, s.row_count,
                                            s.rows_hash), 'UTF8')), 'hex')
$$;

-- Seals the history written since the last seal by transactions that have
-- all ended; rows of transactions still running go into the next seal.
-- Seals are taken one at a time; writers of history rows never wait. A
-- closing that finds nothing new to seal adds no seal (p_even_empty false).
CREATE OR REPLACE FUNCTION audit.take_seal(p_reason TEXT, p_even_empty BOOLEAN) RETURNS audit.seal
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS
$$
DECLARE
  prev audit.seal;
  s audit.seal;
  r RECORD;
BEGIN
  PERFORM pg_advisory_xact_lock(hashtext('audit.seal'));
  SELECT * INTO prev FROM audit.seal ORDER BY seal_no DESC LIMIT 1;
  s.seal_no := coalesce(prev.seal_no, 0) + 1;
  s.sealed_at := clock_timestamp()::TIMESTAMP(3);
  s.db_user := session_user;
  s.emp_no := pk_v_auth.history_emp();
  s.reason := left(coalesce(nullif(btrim(p_reason), ''), '봉인'), 200);
  s.tx_from := coalesce(prev.tx_to, 0);
  s.tx_to := greatest(s.tx_from, txid_snapshot_xmin(txid_current_snapshot()));
  r := audit.rows_hash(s.tx_from, s.tx_to);
  IF r.row_count = 0 AND NOT p_even_empty THEN
    RETURN NULL;
  END IF;
  s.row_count := r.row_count;
  s.rows_hash := r.hash;
  s.seal_hash := audit.chain_hash(prev.seal_hash, s);
  INSERT INTO audit.seal VALUES (s.*);
  RETURN s;
END
$$;

-- A seal on demand, whether or not anything was written since the last.
CREATE OR REPLACE FUNCTION audit.seal_history(p_reason TEXT) RETURNS audit.seal
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS
$$ SELECT audit.take_seal(p_reason, true) $$;

-- Every seal recomputed from the rows and the chain; ok is false from the
-- first seal whose rows or predecessor no longer match.
CREATE OR REPLACE FUNCTION audit.verify_seals()
RETURNS TABLE (seal_no INTEGER, sealed_at TIMESTAMP(3), reason TEXT, row_count BIGINT, ok BOOLEAN, problem TEXT)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS
$$
DECLARE
  s audit.seal;
  r RECORD;
  v_prev TEXT;
  v_broken BOOLEAN := false;
BEGIN
  FOR s IN SELECT * FROM audit.seal ORDER BY audit.seal.seal_no LOOP
    r := audit.rows_hash(s.tx_from, s.tx_to);
    seal_no := s.seal_no;
    sealed_at := s.sealed_at;
    reason := s.reason;
    row_count := r.row_count;
    problem := NULL;
    IF r.row_count <> s.row_count THEN
      problem := '이력 건수가 다릅니다.(봉인 ' || s.row_count || '건, 현재 ' || r.row_count || '건)';
    ELSIF r.hash <> s.rows_hash THEN
      problem := '봉인 후 이력이 변경되었습니다.';
    ELSIF audit.chain_hash(v_prev, s) <> s.seal_hash THEN
      problem := '봉인 값이 앞 봉인과 이어지지 않습니다.';
    END IF;
    v_broken := v_broken OR problem IS NOT NULL;
    ok := NOT v_broken;
    v_prev := s.seal_hash;
    RETURN NEXT;
  END LOOP;
END
$$;

-- The first seal that no longer matches, or NULL.
CREATE OR REPLACE FUNCTION audit.first_broken_seal() RETURNS INTEGER
LANGUAGE sql STABLE AS
$$ SELECT min(seal_no) FROM audit.verify_seals() WHERE NOT ok $$;
