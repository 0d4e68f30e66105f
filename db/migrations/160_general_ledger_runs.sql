-- The general ledger writes a year of an account's rows in one run. Its
-- result table keeps each workstation address's rows in a part of their own
-- (schema ledger_runs, made on the address's first run), so that a new run
-- empties its part at once instead of deleting the rows one by one: deleted
-- rows stay in the table until the next vacuum, and every read of any
-- workstation would scan them meanwhile. The columns take the kernel's
-- values as they come, without a length or precision check on every row
-- (the amounts are whole won, the labels and summaries short, the account
-- code seven characters). The parts are the procedure's alone: the client
-- reads its rows through this table and has no right in ledger_runs.
SET client_min_messages = warning;

CREATE SCHEMA IF NOT EXISTS ledger_runs;

DROP TABLE vc070pr;
CREATE TABLE vc070pr (
  ip_addr     VARCHAR(20)  COLLATE "C" NOT NULL,
  seq_no      INTEGER      NOT NULL,
  acct_sbj_cd VARCHAR(7)   COLLATE "C" NOT NULL,
  slip_dt     DATE,
  rmk         TEXT,
  db_amt      NUMERIC      NOT NULL DEFAULT 0,
  cr_amt      NUMERIC      NOT NULL DEFAULT 0,
  tbal        NUMERIC      NOT NULL DEFAULT 0
) PARTITION BY LIST (ip_addr);
