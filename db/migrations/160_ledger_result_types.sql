-- The general ledger writes a year of an account's rows in one run: its
-- result columns take the kernel's values as they come, without a length
-- or precision check on every row (the amounts are whole won, the labels
-- and summaries short, the account code seven characters).
SET client_min_messages = warning;

ALTER TABLE vc070pr
  ALTER COLUMN acct_sbj_cd TYPE VARCHAR(7) COLLATE "C",
  ALTER COLUMN rmk TYPE TEXT,
  ALTER COLUMN db_amt TYPE NUMERIC,
  ALTER COLUMN cr_amt TYPE NUMERIC,
  ALTER COLUMN tbal TYPE NUMERIC;
