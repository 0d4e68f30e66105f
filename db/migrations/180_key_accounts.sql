-- The cash account and the deposit accounts are named by common codes (group
-- V9998), the deposit accounts as seven-digit codes spread over a code's
-- texts. Posting asks for them with every slip; reading them out of the
-- texts each time cost a confirmation more than some of the tables it posts
-- into. They are kept here, read out again whenever the common codes change.
SET client_min_messages = warning;
CREATE SCHEMA IF NOT EXISTS pk_v_ledger;

CREATE TABLE pk_v_ledger.key_accounts (
  only_row   BOOLEAN PRIMARY KEY DEFAULT true CHECK (only_row),
  cash_acct  TEXT NOT NULL,
  fund_accts TEXT[] NOT NULL
);

-- Slips of a confirmation move a handful of rows of these tables each time;
-- room left on their pages lets a row's new version stay on its page without
-- new index entries.
ALTER TABLE vb071ms SET (fillfactor = 80);
ALTER TABLE vb061ms SET (fillfactor = 80);
ALTER TABLE vb080ms SET (fillfactor = 80);
ALTER TABLE vb085ms SET (fillfactor = 80);
ALTER TABLE vc030pr SET (fillfactor = 80);
