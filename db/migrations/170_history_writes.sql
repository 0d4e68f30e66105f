-- Every confirmation writes a history row for each row of its slip, so each
-- index and check on the history is paid some twenty times per slip.
--
-- The search by key goes through the period (changed_at) and finds a slip's
-- rows by its number (slip_no); a key alone never leads the search, so the
-- index on table and key only cost writes.
--
-- The operation's allowed values move from a table check into a domain: a
-- table check is read from the catalogue text again by every statement that
-- writes rows, a domain's check once per session.
SET client_min_messages = warning;

DROP INDEX IF EXISTS audit.history_key_ix;

CREATE DOMAIN audit.operation_kind AS VARCHAR(10)
  CHECK (VALUE IN ('INSERT', 'UPDATE', 'DELETE', 'CONFIRM', 'CANCEL', 'CLOSE', 'REOPEN'));
ALTER TABLE audit.history DROP CONSTRAINT history_operation_ck;
ALTER TABLE audit.history ALTER COLUMN operation TYPE audit.operation_kind;
