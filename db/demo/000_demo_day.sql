-- The demo day: the books of the demo company end on the day they are set
-- up, with that day's work still to do. Every date of the demo is reckoned
-- from this one day, which stays readable afterwards as demo_day(), so that
-- tests and scripts find the same day the data was made for.
--
-- A set-up may name another day: PGOPTIONS='-c tv.demo_day=YYYY-MM-DD'.
--
-- A database that already holds the demo of an earlier version (its files
-- were applied before this one) keeps that demo as it is; its day is the
-- day of its last slip, and the files that need a demo made from its day
-- leave it alone. Set the database up anew for the current demo.
DO $$
DECLARE
  v_day DATE := coalesce(nullif(current_setting('tv.demo_day', true), '')::DATE, current_date);
BEGIN
  IF EXISTS (SELECT 1 FROM schema_version WHERE file_name LIKE 'db/demo/%') THEN
    v_day := coalesce((SELECT max(slip_date) FROM vb010ms), v_day);
    RAISE NOTICE 'this database holds the demo of an earlier version (up to %); set it up anew for the current one', v_day;
  END IF;
  EXECUTE format('CREATE OR REPLACE FUNCTION public.demo_day() RETURNS DATE LANGUAGE sql IMMUTABLE AS %L',
                 format('SELECT DATE %L', v_day));
END
$$;

COMMENT ON FUNCTION public.demo_day() IS '데모 자료의 기준일 (자료를 만든 날)';
