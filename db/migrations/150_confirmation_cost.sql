-- What a confirmation costs beyond the posting itself: it rewrites the
-- confirmation date of a slip's header, lines and item values, and every
-- row it rewrites leaves its history.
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
  VALUES (left(nullif(current_setting('tv.emp_no', true), ''), 10),
          left(nullif(current_setting('tv.ws_ip', true), ''), 40),
          left(nullif(current_setting('tv.program', true), ''), 20),
          TG_TABLE_NAME, v_op, coalesce(v_key, ''), left(v_row ->> 'slip_no', 8), v_old, v_new);
  RETURN NULL;
END
$$;

-- The history is searched within a period of days, by its date index; the
-- employee is one more condition on those rows and needs no index of its
-- own, which every recorded row would otherwise write.
DROP INDEX IF EXISTS audit.history_emp_ix;

-- A confirmation or its cancellation rewrites the date of every line and
-- item value of the slip; the engine records those rows itself, in one
-- statement per table (pk_v_journalize.set_conf_date), and marks that it
-- does. The slips' trigger leaves it the updates that change the
-- confirmation date under that mark: no other writer changes that date (the
-- slip procedures write it empty and the guards refuse anything else), so a
-- mark set by anyone else skips nothing.
DO $$
DECLARE
  t TEXT;
  k TEXT;
BEGIN
  FOREACH t IN ARRAY ARRAY['vb010ms', 'vb011ms', 'vb011dt'] LOOP
    k := CASE t WHEN 'vb010ms' THEN $k$'slip_no'$k$
                WHEN 'vb011ms' THEN $k$'slip_no', 'slip_seq_no'$k$
                ELSE $k$'slip_no', 'slip_seq_no', 'lineup_no'$k$ END;
    EXECUTE format('DROP TRIGGER zz_history ON %I', t);
    EXECUTE format('CREATE TRIGGER zz_history AFTER INSERT OR DELETE ON %I FOR EACH ROW '
                   'EXECUTE FUNCTION audit.record_change(%s)', t, k);
    EXECUTE format($t$CREATE TRIGGER zz_history_update AFTER UPDATE ON %I FOR EACH ROW
                      WHEN (current_setting('tv.history', true) IS DISTINCT FROM 'engine'
                            OR OLD.conf_date IS NOT DISTINCT FROM NEW.conf_date)
                      EXECUTE FUNCTION audit.record_change(%s)$t$, t, k);
  END LOOP;
END
$$;
