-- Who is asking. Every employee who uses the client signs in with a database
-- login of his own; all of them belong to one group role that holds the
-- client's rights. This table says which employee each login is: the
-- database takes the employee of a call, of a history row and of a refusal
-- from here, never from what the client says. It is written by the
-- administrators' script (scripts/db-logins.sh, as a role that may create
-- roles) and read by everyone.
SET client_min_messages = warning;
CREATE SCHEMA IF NOT EXISTS pk_v_auth;

CREATE TABLE pk_v_auth.employee_login (
  login_name TEXT         PRIMARY KEY,
  emp_no     VARCHAR(10)  NOT NULL REFERENCES qa010ms (emp_no),
  active_yn  CHAR(1)      NOT NULL DEFAULT 'Y' CHECK (active_yn IN ('Y', 'N')),
  u_date     TIMESTAMP(0) NOT NULL DEFAULT LOCALTIMESTAMP(0)
);
-- One working login per employee: two would make "who" ambiguous again.
CREATE UNIQUE INDEX employee_login_emp_ux ON pk_v_auth.employee_login (emp_no) WHERE active_yn = 'Y';
SELECT audit.watch('pk_v_auth.employee_login');

-- Seals over the history. Seal n covers the history rows of every
-- transaction whose number lies in [tx_from, tx_to): all of them had ended
-- when the seal was taken, so the set can no longer grow, and writers of
-- history rows never wait for a seal. Its hash chains the hash of those
-- rows to the seal before, so a row changed, added or removed afterwards
-- breaks that seal and every later one.
CREATE TABLE audit.seal (
  seal_no    INTEGER      PRIMARY KEY,
  sealed_at  TIMESTAMP(3) NOT NULL DEFAULT clock_timestamp()::TIMESTAMP(3),
  db_user    TEXT         NOT NULL DEFAULT session_user,
  emp_no     VARCHAR(10),
  reason     TEXT         NOT NULL,
  tx_from    BIGINT       NOT NULL,
  tx_to      BIGINT       NOT NULL CHECK (tx_to >= tx_from),
  row_count  BIGINT       NOT NULL,
  rows_hash  TEXT         NOT NULL,
  seal_hash  TEXT         NOT NULL
);
CREATE TRIGGER seal_append_only BEFORE UPDATE OR DELETE ON audit.seal
  FOR EACH ROW EXECUTE FUNCTION audit.refuse_change();
CREATE TRIGGER seal_no_truncate BEFORE TRUNCATE ON audit.seal
  FOR EACH STATEMENT EXECUTE FUNCTION audit.refuse_change();

-- A seal reads the rows of a range of transactions; they lie at the end of
-- the table, in the order they were written. A block-range index finds them
-- there and costs the writers next to nothing.
CREATE INDEX history_tx_brin ON audit.history USING brin (tx_id);

-- Attempts to change authority that the database refused. The refusal rolls
-- back the attempt, so the row is written over a connection of its own
-- (audit.refusal_channel) by a role that may only add rows here.
CREATE TABLE audit.refusal (
  refusal_id  BIGSERIAL    PRIMARY KEY,
  refused_at  TIMESTAMP(3) NOT NULL DEFAULT clock_timestamp()::TIMESTAMP(3),
  db_user     TEXT         NOT NULL,
  emp_no      VARCHAR(10),
  ws_ip       VARCHAR(40),
  program_id  VARCHAR(20),
  table_name  VARCHAR(30)  NOT NULL,
  operation   VARCHAR(10)  NOT NULL,
  row_key     TEXT,
  reason      TEXT         NOT NULL
);
CREATE INDEX refusal_at_ix ON audit.refusal (refused_at);
CREATE TRIGGER refusal_append_only BEFORE UPDATE OR DELETE ON audit.refusal
  FOR EACH ROW EXECUTE FUNCTION audit.refuse_change();

-- How to reach the server as the refusal writer (the database is the
-- one the refusal happens in): laid by the set-up, read by the owner's
-- functions only.
CREATE TABLE audit.refusal_channel (
  one_row  BOOLEAN PRIMARY KEY DEFAULT true CHECK (one_row),
  conninfo TEXT    NOT NULL
);

-- A first staged row takes the connection's staging key. The client's roles
-- may not call set_config, so the key is kept with a SET statement.
CREATE OR REPLACE FUNCTION pk_v_slip_01.stage_key_take() RETURNS BIGINT
LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
  k BIGINT := pk_v_slip_01.stage_key();
BEGIN
  IF k IS NOT NULL THEN
    RETURN k;
  END IF;
  PERFORM pk_v_slip_01.stage_purge();
  k := nextval('pk_v_slip_01.stage_key_seq');
  INSERT INTO pk_v_slip_01.stage_session (stage_key, pid, backend_start)
  SELECT k, pg_backend_pid(),
         (SELECT a.backend_start FROM pg_stat_activity a WHERE a.pid = pg_backend_pid());
  EXECUTE format('SET pk_v_slip_01.stage_key = %L', k::TEXT);
  RETURN k;
END
$$;
