#!/usr/bin/env bash
# The demo books end on the day they are set up: set up on a given day (a
# Sunday early in a year, when last year's term is still open) and on the
# day the run began (the tests' template), the day lies in an open term and
# has unconfirmed slips to confirm and work in its daily books, no deposit
# account is below zero at the end of any day, and the derived tables equal
# their rebuild from the confirmed lines.
# Usage: tst_demo_day.sh TEST_DIR TEST_PORT  (the running test cluster)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
source "$ROOT/scripts/env.sh"
TEST_DIR="$1"; TEST_PORT="$2"
GIVEN_DAY="${TV_TEST_DEMO_DAY:-2028-01-02}"
DB=tvt_demo_day
fail() { echo "FAIL: $*" >&2; exit 1; }
super() { PGPASSWORD="$(cat "$TEST_DIR/superuser.pw")" "$PG_BIN/psql" -X -q -h "$TEST_DIR/run" -p "$TEST_PORT" -U postgres -tA -v ON_ERROR_STOP=1 "$@"; }
cleanup() { super -d postgres -c "DROP DATABASE IF EXISTS $DB WITH (FORCE)" >/dev/null 2>&1 || true; }
trap cleanup EXIT

# Each line a problem of the database's demo; nothing when it is sound.
problems() {  # DATABASE
  super -d "$1" <<'SQL'
SELECT 'the demo day ' || demo_day() || ' lies in no open term'
 WHERE NOT EXISTS (SELECT 1 FROM vi010ms WHERE demo_day() BETWEEN st_date AND ed_date AND close_yn = 'N');
SELECT 'no unconfirmed slip on the demo day'
 WHERE NOT EXISTS (SELECT 1 FROM vb010ms WHERE slip_date = demo_day() AND conf_date IS NULL AND slip_del_yn = 'N');
SELECT 'no confirmed cash or deposit line on the demo day'
 WHERE NOT EXISTS (SELECT 1 FROM vb011ms WHERE conf_date = demo_day()
                      AND (acct_code = ANY (pk_v_ledger.configured_deposit_accounts()) OR acct_code = '1110110'));
SELECT 'the books differ from their rebuild: ' || count(*) FROM pk_v_post.check_books() HAVING count(*) > 0;
-- every deposit account, per bank account, and the cash at the end of each day
WITH mv AS (
  SELECT i.acct_code, i.mg_detail AS account, i.conf_date AS day, sum(i.d_amount - i.c_amount) AS mv
    FROM vb011dt i
   WHERE i.conf_date IS NOT NULL AND i.mg_code = '104'
     AND i.acct_code = ANY (pk_v_ledger.configured_deposit_accounts())
   GROUP BY 1, 2, 3
  UNION ALL
  SELECT acct_code, '', conf_date, sum(d_amount - c_amount) FROM vb011ms
   WHERE conf_date IS NOT NULL AND acct_code = '1110110' GROUP BY 1, 2, 3),
run AS (SELECT acct_code, account, day, sum(mv) OVER (PARTITION BY acct_code, account ORDER BY day) AS balance FROM mv)
SELECT format('%s %s is %s on %s', acct_code, account, balance, day)
  FROM (SELECT DISTINCT ON (acct_code, account) * FROM run WHERE balance < 0 ORDER BY acct_code, account, day) x;
SQL
}

super -d postgres -c "DROP DATABASE IF EXISTS $DB WITH (FORCE)" >/dev/null
PGOPTIONS="-c tv.demo_day=$GIVEN_DAY" "$ROOT/scripts/db-setup.sh" "$TEST_DIR" "$TEST_PORT" "$DB" --demo >/dev/null 2>&1 \
  || fail "the demo cannot be set up on $GIVEN_DAY"
[ "$(super -d "$DB" -c "SELECT demo_day()")" = "$GIVEN_DAY" ] || fail "the demo set up on $GIVEN_DAY keeps another day"
found="$(problems "$DB")"
[ -z "$found" ] || fail "demo set up on $GIVEN_DAY: $found"

template="${TEMPLATE_DB:-tvacct_template}"
found="$(problems "$template")"
[ -z "$found" ] || fail "the tests' demo: $found"
echo "demo books sound on $GIVEN_DAY and today"
