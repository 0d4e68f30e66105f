-- What only a superuser may lay (scripts/db-superuser.sh rights), with
--   -v client_role=…  -v refusal_role=…  -v refusal_conninfo=… .
--
-- Functions that act beyond the statement that calls them: a session-level
-- advisory lock outlives its transaction (one session holding the books'
-- lock would stall every confirmation and closing), and set_config could
-- take back the client's own role from inside a stored lookup statement.
-- Nobody of the client keeps them: the engine takes its locks for the
-- length of a transaction, as the owner, and the client announces its
-- workstation through a function of the database's. The schema's owner keeps
-- set_config, which dumps and restores need.
--
-- The refused attempts to change authority are written over a connection
-- of their own (dblink), so that the attempt's rollback does not take them
-- back; only the owner's functions may open it.
SET client_min_messages = warning;

CREATE TEMP TABLE grant_target (name TEXT, value TEXT);
INSERT INTO grant_target VALUES ('client_role', :'client_role'), ('refusal_role', :'refusal_role'),
                                ('refusal_conninfo', :'refusal_conninfo');

CREATE EXTENSION IF NOT EXISTS dblink SCHEMA audit;

DO $$
DECLARE
  client_role TEXT := (SELECT value FROM grant_target WHERE name = 'client_role');
  refusal_role TEXT := (SELECT value FROM grant_target WHERE name = 'refusal_role');
  owner_role  TEXT := (SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database());
  f           TEXT;
BEGIN
  FOREACH f IN ARRAY ARRAY[
      'pg_catalog.pg_advisory_lock(bigint)', 'pg_catalog.pg_advisory_lock(integer, integer)',
      'pg_catalog.pg_advisory_lock_shared(bigint)', 'pg_catalog.pg_advisory_lock_shared(integer, integer)',
      'pg_catalog.pg_try_advisory_lock(bigint)', 'pg_catalog.pg_try_advisory_lock(integer, integer)',
      'pg_catalog.pg_try_advisory_lock_shared(bigint)', 'pg_catalog.pg_try_advisory_lock_shared(integer, integer)',
      'pg_catalog.set_config(text, text, boolean)'] LOOP
    EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', f);
    EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM %I', f, client_role);
  END LOOP;
  -- The locks of a transaction are the engine's, which runs as the owner:
  -- a client session holding one in an open transaction would stall it too.
  FOREACH f IN ARRAY ARRAY[
      'pg_catalog.pg_advisory_xact_lock(bigint)', 'pg_catalog.pg_advisory_xact_lock(integer, integer)',
      'pg_catalog.pg_advisory_xact_lock_shared(bigint)', 'pg_catalog.pg_advisory_xact_lock_shared(integer, integer)',
      'pg_catalog.pg_try_advisory_xact_lock(bigint)', 'pg_catalog.pg_try_advisory_xact_lock(integer, integer)',
      'pg_catalog.pg_try_advisory_xact_lock_shared(bigint)',
      'pg_catalog.pg_try_advisory_xact_lock_shared(integer, integer)'] LOOP
    EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', f);
    EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO %I', f, owner_role);
  END LOOP;
  EXECUTE format('GRANT EXECUTE ON FUNCTION pg_catalog.set_config(text, text, boolean) TO %I', owner_role);

  EXECUTE 'REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA audit FROM PUBLIC';
  EXECUTE format('GRANT EXECUTE ON FUNCTION audit.dblink_exec(text, text) TO %I', owner_role);
  EXECUTE format('GRANT EXECUTE ON FUNCTION audit.seal_history(TEXT), audit.verify_seals(), '
                 'audit.first_broken_seal() TO %I', client_role);

  -- The refusal writer adds rows to the refusals and does nothing else.
  EXECUTE format('GRANT USAGE ON SCHEMA audit TO %I', refusal_role);
  EXECUTE format('GRANT INSERT ON audit.refusal TO %I', refusal_role);
  EXECUTE format('GRANT USAGE ON SEQUENCE audit.refusal_refusal_id_seq TO %I', refusal_role);
  DELETE FROM audit.refusal_channel;
  INSERT INTO audit.refusal_channel (conninfo)
  SELECT value FROM grant_target WHERE name = 'refusal_conninfo' AND value <> '';
END
$$;

DROP TABLE grant_target;
