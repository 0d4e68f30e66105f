-- Package pk_v_auth: who is asking, and what he may do.
--
-- The employee of a session is the one its login belongs to
-- (pk_v_auth.employee_login); an employee number that a client passes to a
-- procedure is only checked against it. Sessions of the schema's owner or a
-- superuser (the set-up, demo data, maintenance) belong to no employee and
-- act for the employee they name.
SET client_min_messages = warning;
CREATE SCHEMA IF NOT EXISTS pk_v_auth;

-- The project of the menu tables: the client's program file is tvacct.
CREATE OR REPLACE FUNCTION pk_v_auth.project_id() RETURNS TEXT
LANGUAGE sql IMMUTABLE AS
$$ SELECT 'TVACCT'::TEXT $$;

-- Everyone may read the logins' table, so these run as the caller and
-- are asked on every call of the engine without a change of role;
-- PL/pgSQL keeps the statement's plan for the session.
CREATE OR REPLACE FUNCTION pk_v_auth.session_emp() RETURNS TEXT
LANGUAGE plpgsql STABLE AS
$$
DECLARE
  v_emp TEXT;
BEGIN
  SELECT l.emp_no INTO v_emp FROM pk_v_auth.employee_login l WHERE l.login_name = session_user AND l.active_yn = 'Y';
  RETURN v_emp;
END
$$;

-- The schema's owner (who laid it) or a superuser.
CREATE OR REPLACE FUNCTION pk_v_auth.is_setup_session() RETURNS BOOLEAN
LANGUAGE sql STABLE AS
$$
  SELECT coalesce((SELECT r.rolsuper OR r.oid = n.nspowner
                     FROM pg_catalog.pg_roles r, pg_catalog.pg_namespace n
                    WHERE r.rolname = session_user AND n.nspname = 'pk_v_auth'), false)
$$;

-- The employee a call acts for, or why it may not act: a login that is no
-- employee's, or a number that names someone else.
CREATE OR REPLACE FUNCTION pk_v_auth.acting(p_claimed TEXT, OUT emp_no TEXT, OUT refusal TEXT)
LANGUAGE plpgsql STABLE AS
$$
DECLARE
  v_claimed TEXT := nullif(btrim(p_claimed), '');
BEGIN
  emp_no := pk_v_auth.session_emp();
  IF emp_no IS NULL THEN
    IF pk_v_auth.is_setup_session() THEN
      emp_no := v_claimed;
    ELSE
      refusal := '이 데이터베이스 로그인(' || session_user || ')에 연결된 사원이 없습니다. 관리자에게 문의하세요.!';
    END IF;
  ELSIF v_claimed IS NOT NULL AND v_claimed <> emp_no THEN
    refusal := '다른 사원(' || v_claimed || ')의 이름으로 처리할 수 없습니다. 로그인한 사원은 ' || emp_no || '입니다.!';
    emp_no := NULL;
  END IF;
END
$$;

-- The same for calls that answer no text: the refusal is raised.
CREATE OR REPLACE FUNCTION pk_v_auth.acting_emp(p_claimed TEXT) RETURNS TEXT
LANGUAGE plpgsql STABLE AS
$$
DECLARE
  a RECORD;
BEGIN
  a := pk_v_auth.acting(p_claimed);
  IF a.refusal IS NOT NULL THEN
    PERFORM pk_common.raise_app_error(20901, a.refusal);
  END IF;
  RETURN a.emp_no;
END
$$;

-- Whether an employee may use a program: the programs of his level, plus
-- the ones added for him, less the ones taken from him.
CREATE OR REPLACE FUNCTION pk_v_auth.may_use(p_emp TEXT, p_program TEXT) RETURNS BOOLEAN
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS
$$
  SELECT (EXISTS (SELECT 1 FROM za130ms l JOIN za140ms p
                           ON p.project_id = l.project_id AND p.project_level = l.project_level
                   WHERE l.emp_no = p_emp AND l.project_id = pk_v_auth.project_id() AND p.program_id = p_program)
          OR EXISTS (SELECT 1 FROM za150ms
                      WHERE emp_no = p_emp AND project_id = pk_v_auth.project_id()
                        AND program_id = p_program AND add_yn = 'Y'))
     AND NOT EXISTS (SELECT 1 FROM za150ms
                      WHERE emp_no = p_emp AND project_id = pk_v_auth.project_id()
                        AND program_id = p_program AND add_yn = 'N')
$$;

-- Administrators are the employees who may use the authority screen.
CREATE OR REPLACE FUNCTION pk_v_auth.is_admin(p_emp TEXT) RETURNS BOOLEAN
LANGUAGE sql STABLE AS
$$ SELECT p_emp IS NOT NULL AND pk_v_auth.may_use(p_emp, 'VAI010') $$;

-- Why the session may not do what a program does, or NULL.
CREATE OR REPLACE FUNCTION pk_v_auth.program_refusal(p_program TEXT) RETURNS TEXT
LANGUAGE plpgsql STABLE AS
$$
DECLARE
  v_emp TEXT := pk_v_auth.session_emp();
  v_name TEXT;
BEGIN
  IF v_emp IS NULL AND pk_v_auth.is_setup_session() THEN
    RETURN NULL;
  END IF;
  IF v_emp IS NOT NULL AND pk_v_auth.may_use(v_emp, p_program) THEN
    RETURN NULL;
  END IF;
  SELECT program_name INTO v_name FROM za050ms
   WHERE project_id = pk_v_auth.project_id() AND program_id = p_program LIMIT 1;
  RETURN coalesce(v_name, p_program) || '(' || p_program || ') 권한이 없는 사용자입니다.!';
END
$$;

CREATE OR REPLACE FUNCTION pk_v_auth.require_program(p_program TEXT) RETURNS VOID
LANGUAGE plpgsql STABLE AS
$$
DECLARE
  v_msg TEXT := pk_v_auth.program_refusal(p_program);
BEGIN
  IF v_msg IS NOT NULL THEN
    PERFORM pk_common.raise_app_error(20902, v_msg);
  END IF;
END
$$;

-- The employee a call of a program's work acts for, or why he may not:
-- the checks of acting, then his authority for the program.
CREATE OR REPLACE FUNCTION pk_v_auth.acting_for(p_claimed TEXT, p_program TEXT, OUT emp_no TEXT, OUT refusal TEXT)
LANGUAGE plpgsql STABLE AS
$$
BEGIN
  SELECT a.emp_no, a.refusal INTO emp_no, refusal FROM pk_v_auth.acting(p_claimed) a;
  IF refusal IS NULL THEN
    refusal := pk_v_auth.program_refusal(p_program);
  END IF;
END
$$;

-- The employee a history row names: the login's, whatever the session has
-- set; for the owner's sessions the one they announce.
CREATE OR REPLACE FUNCTION pk_v_auth.history_emp() RETURNS TEXT
LANGUAGE plpgsql STABLE AS
$$
DECLARE
  v_emp TEXT;
BEGIN
  SELECT l.emp_no INTO v_emp FROM pk_v_auth.employee_login l WHERE l.login_name = session_user;
  IF v_emp IS NULL AND pk_v_auth.is_setup_session() THEN
    v_emp := left(nullif(current_setting('tv.emp_no', true), ''), 10);
  END IF;
  RETURN v_emp;
END
$$;

-- The workstation and the program are the client's to announce; the
-- employee is not. Set here so that the client's roles need no set_config.
CREATE OR REPLACE FUNCTION pk_v_auth.announce(p_ws_ip TEXT, p_program TEXT) RETURNS VOID
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS
$$
BEGIN
  PERFORM set_config('tv.ws_ip', left(coalesce(p_ws_ip, ''), 40), false);
  PERFORM set_config('tv.program', left(coalesce(p_program, ''), 20), false);
END
$$;

CREATE OR REPLACE FUNCTION pk_v_auth.announce_program(p_program TEXT) RETURNS VOID
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS
$$ BEGIN PERFORM set_config('tv.program', left(coalesce(p_program, ''), 20), false); END $$;

-- Records a refused attempt where the attempt's rollback cannot take it
-- back: over a connection of its own, as the refusal writer. Without that
-- channel the refusal goes to the server log.
CREATE OR REPLACE FUNCTION pk_v_auth.record_refusal(p_table TEXT, p_operation TEXT, p_key TEXT, p_reason TEXT)
RETURNS VOID
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS
$$
DECLARE
  v_conn TEXT;
  v_row TEXT := jsonb_build_object(
      'db_user', session_user, 'emp_no', pk_v_auth.session_emp(),
      'ws_ip', left(nullif(current_setting('tv.ws_ip', true), ''), 40),
      'program_id', left(nullif(current_setting('tv.program', true), ''), 20),
      'table_name', left(p_table, 30), 'operation', left(p_operation, 10), 'row_key', p_key,
      'reason', p_reason)::TEXT;
BEGIN
  SELECT conninfo INTO v_conn FROM audit.refusal_channel;
  IF v_conn IS NOT NULL AND to_regprocedure('audit.dblink_exec(text,text)') IS NOT NULL THEN
    BEGIN
      PERFORM audit.dblink_exec(v_conn || format(' dbname=%s', quote_literal(current_database())), format(
        'INSERT INTO audit.refusal (db_user, emp_no, ws_ip, program_id, table_name, operation, row_key, reason) '
        'SELECT db_user, emp_no, ws_ip, program_id, table_name, operation, row_key, reason '
        'FROM jsonb_populate_record(NULL::audit.refusal, %L::jsonb)', v_row));
      RETURN;
    EXCEPTION WHEN OTHERS THEN
      RAISE LOG 'tvacct refusal channel failed: %', SQLERRM;
    END;
  END IF;
  RAISE LOG 'tvacct refusal: %', v_row;
END
$$;

-- Authority is administered by administrators, and by nobody for himself:
-- approval periods (VA010MS), an employee's level (ZA130MS), the programs
-- of a level (ZA140MS, his own level counting as his own) and an
-- employee's exceptions (ZA150MS). The rows a session may write carry its
-- employee as their writer.
CREATE OR REPLACE FUNCTION pk_v_auth.guard_authority() RETURNS TRIGGER
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS
$$
DECLARE
  v_emp TEXT;
  v_old JSONB;
  v_new JSONB;
  v_own BOOLEAN;
  v_reason TEXT;
BEGIN
  IF TG_OP <> 'INSERT' THEN
    v_old := to_jsonb(OLD);
  END IF;
  IF TG_OP <> 'DELETE' THEN
    v_new := to_jsonb(NEW);
  END IF;
  v_emp := pk_v_auth.session_emp();
  IF v_emp IS NULL AND pk_v_auth.is_setup_session() THEN
    RETURN coalesce(NEW, OLD);
  END IF;
  IF TG_TABLE_NAME = 'za140ms' THEN
    v_own := EXISTS (SELECT 1 FROM za130ms l
                      WHERE l.emp_no = v_emp
                        AND ((l.project_id, l.project_level) = (v_old ->> 'project_id', v_old ->> 'project_level')
                          OR (l.project_id, l.project_level) = (v_new ->> 'project_id', v_new ->> 'project_level')));
  ELSE
    v_own := v_emp IN (v_old ->> 'emp_no', v_new ->> 'emp_no');
  END IF;
  IF NOT pk_v_auth.is_admin(v_emp) THEN
    v_reason := '권한은 관리자만 변경할 수 있습니다.(사원 ' || coalesce(v_emp, session_user) || ')';
  ELSIF v_own THEN
    v_reason := '자기 자신의 권한은 변경할 수 없습니다.(사원 ' || v_emp || ')';
  END IF;
  IF v_reason IS NOT NULL THEN
    PERFORM pk_v_auth.record_refusal(TG_TABLE_NAME, TG_OP, coalesce(v_new, v_old)::TEXT, v_reason);
    PERFORM pk_common.raise_app_error(20903, v_reason);
  END IF;
  IF TG_OP = 'DELETE' THEN
    RETURN OLD;
  END IF;
  NEW.u_emp_no := v_emp;
  RETURN NEW;
END
$$;

DO $$
DECLARE
  t TEXT;
BEGIN
  FOREACH t IN ARRAY ARRAY['va010ms', 'za130ms', 'za140ms', 'za150ms'] LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS guard_authority ON %I', t);
    EXECUTE format('CREATE TRIGGER guard_authority BEFORE INSERT OR UPDATE OR DELETE ON %I '
                   'FOR EACH ROW EXECUTE FUNCTION pk_v_auth.guard_authority()', t);
  END LOOP;
END
$$;

-- The client writes the registers of a business area (notes, funds, assets,
-- tax invoices, master data, …) only for employees whose programs include
-- one of that area's menu. Writes made by the database's own functions (as
-- the owner) follow the rules of the function called instead.
CREATE OR REPLACE FUNCTION pk_v_auth.menu_refusal(p_menu TEXT) RETURNS TEXT
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS
$$
DECLARE
  v_emp TEXT := pk_v_auth.session_emp();
  v_name TEXT;
BEGIN
  IF v_emp IS NULL AND pk_v_auth.is_setup_session() THEN
    RETURN NULL;
  END IF;
  IF v_emp IS NOT NULL AND EXISTS (SELECT 1 FROM za050ms
                                    WHERE project_id = pk_v_auth.project_id() AND menu_id = p_menu
                                      AND pk_v_auth.may_use(v_emp, program_id)) THEN
    RETURN NULL;
  END IF;
  SELECT menu_name INTO v_name FROM za040ms WHERE project_id = pk_v_auth.project_id() AND menu_id = p_menu;
  RETURN coalesce(regexp_replace(v_name, '\(&.\)$', ''), p_menu) || ' 업무 권한이 없는 사용자입니다.(사원 '
         || coalesce(v_emp, session_user) || ')';
END
$$;

CREATE OR REPLACE FUNCTION pk_v_auth.guard_area() RETURNS TRIGGER
LANGUAGE plpgsql AS
$$
DECLARE
  v_msg TEXT;
BEGIN
  IF current_user <> session_user THEN
    RETURN NULL;
  END IF;
  v_msg := pk_v_auth.menu_refusal(TG_ARGV[0]);
  IF v_msg IS NOT NULL THEN
    PERFORM pk_common.raise_app_error(20904, v_msg);
  END IF;
  RETURN NULL;
END
$$;

-- The registers by area: the area of a table is its menu. (The personnel
-- system's tables are not the client's to write at all: grants.)
DO $$
DECLARE
  r RECORD;
BEGIN
  FOR r IN SELECT c.oid::REGCLASS AS t,
                  CASE WHEN c.relname LIKE 've%' THEN 'VE' WHEN c.relname LIKE 'vf%' THEN 'VF'
                       WHEN c.relname LIKE 'vg%' THEN 'VG' WHEN c.relname LIKE 'vm%' THEN 'VM'
                       WHEN c.relname IN ('vb090ms', 'vb091ms', 'vb092ms', 'vb010ms_temp') THEN 'VB'
                       WHEN c.relname = 'vz100ms' THEN 'VC'
                       WHEN c.relname ~ '^(va0|va1|vx0|zx0|qa1)' THEN 'VA' END AS menu
             FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
            WHERE n.nspname = 'public' AND c.relkind = 'r'
              AND c.relname ~ '^(ve|vf|vg|vm|va0|va1|vx0|zx0|qa1|vb09|vb010ms_temp|vz100ms)'
              AND c.relname NOT IN ('va010ms') LOOP
    IF r.menu IS NULL THEN
      CONTINUE;
    END IF;
    EXECUTE format('DROP TRIGGER IF EXISTS guard_area ON %s', r.t);
    EXECUTE format('CREATE TRIGGER guard_area BEFORE INSERT OR UPDATE OR DELETE OR TRUNCATE ON %s '
                   'FOR EACH STATEMENT EXECUTE FUNCTION pk_v_auth.guard_area(%L)', r.t, r.menu);
  END LOOP;
END
$$;
