# What the recovery tests share: a primary on a cluster of its own, set up as
# a company's server is (the roles and database as the README has a
# superuser make them, then a dump of the test template restored into it by
# db-restore.sh), and desks that save and confirm slips through the
# database functions the client calls, each call in a session of its own.
# Source it after setting ROOT; TEST_DIR and TEST_PORT name the test run's
# cluster.
source "$ROOT/scripts/env.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The superuser's statements of the README section "Pointing the client at
# another server", with this test's passwords.
readme_roles_sql() {
  sed -n '/^## Pointing the client at another server/,/^## /p' "$ROOT/README.md" \
    | sed -n '/^```sql/,/^```/p' | sed '1d;$d' \
    | sed -E "s/^CREATE ROLE $APP_OWNER (.*)PASSWORD '…'/CREATE ROLE $APP_OWNER \\1PASSWORD '$APP_OWNER_PASSWORD'/"
}

# new_primary WORK PORT: a primary in WORK/primary with database APP_DB, and
# WORK/pg_service.conf naming it as service APP_SERVICE.
new_primary() {
  local work="$1" port="$2" dump="$1/template.dump" copy="tvt_recovery_$$"
  # A copy of the template is dumped: other tests copy the template
  # meanwhile, which a session on it would stop.
  cluster_psql "$TEST_DIR" "$TEST_PORT" -d postgres -c "CREATE DATABASE $copy TEMPLATE tvacct_template"
  printf '[copy]\nhost=%s\nport=%s\ndbname=%s\n' "$(cluster_folder "$TEST_DIR")/run" "$TEST_PORT" "$copy" > "$work/copy.conf"
  PGSERVICEFILE="$work/copy.conf" "$ROOT/scripts/db-backup.sh" --service copy "$dump" 2>/dev/null
  cluster_psql "$TEST_DIR" "$TEST_PORT" -d postgres -c "DROP DATABASE $copy"
  "$ROOT/scripts/pg-cluster.sh" start "$work/primary" "$port"
  "$ROOT/scripts/db-superuser.sh" roles "$APP_DB" --local "$work/primary" "$port"
  readme_roles_sql | cluster_psql "$work/primary" "$port" -d postgres >/dev/null
  printf '[%s]\nhost=%s\nport=%s\ndbname=%s\n' "$APP_SERVICE" "$(cluster_folder "$work/primary")/run" "$port" "$APP_DB" \
    > "$work/pg_service.conf"
  # The database is there, empty, and its owner may not create databases.
  PGSERVICEFILE="$work/pg_service.conf" "$ROOT/scripts/db-restore.sh" "$dump" --service "$APP_SERVICE" --as "$APP_DB" \
    2>/dev/null || fail "the dump does not restore onto a server set up as the README says"
  "$ROOT/scripts/db-superuser.sh" rights "$APP_DB" --local "$work/primary" "$port"
  # The employees who save and confirm sign in with logins of their own.
  for emp in 1001 2003; do
    "$ROOT/scripts/db-logins.sh" --local "$work/primary" "$port" --db "$APP_DB" --password-file "$work/logins.pw" \
      add "$emp" >/dev/null
  done
  rm -f "$dump"
  LOGINS="$work/logins.pw"
}

# psql as an employee's own login through the service (whichever server
# takes writes); a session of its own per call, as after each reconnection.
desk_psql() {  # EMP psql-args
  local login password
  read -r login password < <(awk -v e="$1" '$2 == e { print $1, $3 }' "$LOGINS")
  PGPASSWORD="$password" "$PG_BIN/psql" -X -q -tA -v ON_ERROR_STOP=1 -d "service=$APP_SERVICE user=$login" "${@:2}"
}
owner_psql() { PGPASSWORD="$APP_OWNER_PASSWORD" "$PG_BIN/psql" -X -q -tA -v ON_ERROR_STOP=1 -d "service=$APP_SERVICE user=$APP_OWNER" "$@"; }

# The day slips are written and confirmed on: the server's today.
book_day() { desk_psql 1001 -c "SELECT current_date"; }

# save_slip DESK AMOUNT DAY: a slip of two lines (debit 8110110, credit
# 1110110) staged and stored as slip entry does; prints "SAVED R<number>"
# once the commit is acknowledged, "REFUSED …" on a refusal.
save_slip() {
  desk_psql 1001 -v desk="$1" -v amount="$2" -v day="$3" <<'SQL'
SELECT pk_v_auth.announce('10.77.0.' || :'desk', 'VBI020') \gset
SELECT 'N' || :'desk' || lpad(:'amount', 9, '0') AS tmp,
       (SELECT session_id FROM vi010ms WHERE CAST(:'day' AS DATE) BETWEEN st_date AND ed_date) AS term \gset
BEGIN;
INSERT INTO vb011ms_gt (slip_no, slip_seq_no, acct_code, ref_data, d_amount, c_amount, conf_date, session_id)
VALUES (:'tmp', 0, '8110110', 'desk ' || :'desk', :amount, 0, NULL, :'term'),
       (:'tmp', 1, '1110110', 'desk ' || :'desk', 0, :amount, NULL, :'term');
SELECT pk_v_slip_01.slip_apply('V', '1', '1', :'tmp', '1111', :'day', '10.77.0.' || :'desk', '1001', 'K') AS answer \gset
SELECT :'answer' LIKE 'R%' AS saved \gset
\if :saved
COMMIT;
\echo SAVED :answer
\else
ROLLBACK;
\echo REFUSED :answer
\endif
SQL
}

# confirm_slip DESK SLIP DAY: DEF_CONFDATE and PR_JOURNALMAIN in one
# transaction, as the confirmation screen; prints "CONFIRMED" once the
# commit is acknowledged, "REFUSED …" on a refusal.
confirm_slip() {
  desk_psql 2003 -v desk="$1" -v slip="$2" -v day="$3" <<'SQL'
SELECT pk_v_auth.announce('10.77.0.' || :'desk', 'VBI040') \gset
BEGIN;
SELECT pk_v_journalize.def_confdate('1', :'slip', :'day', '2003') AS checked \gset
SELECT CASE WHEN :'checked' LIKE 'E%' THEN :'checked'
            ELSE pk_v_journalize.pr_journalmain('1', :'slip', :'day', '2003') END AS answer \gset
SELECT :'answer' NOT LIKE 'E%' AS confirmed \gset
\if :confirmed
COMMIT;
\echo CONFIRMED
\else
ROLLBACK;
\echo REFUSED :answer
\endif
SQL
}

# The slips the desks wrote that are not whole: a header whose lines are
# not its two, do not add up to its totals, or are confirmed apart from it.
half_done_slips() {
  owner_psql -c "SELECT h.slip_no FROM vb010ms h LEFT JOIN vb011ms l ON l.slip_no = h.slip_no
                 WHERE h.u_ip LIKE '10.77.0.%'
                 GROUP BY h.slip_no, h.total_d_amt, h.total_c_amt, h.conf_date
                 HAVING count(l.slip_no) <> 2 OR sum(l.d_amount) <> h.total_d_amt OR sum(l.c_amount) <> h.total_c_amt
                     OR bool_or(l.conf_date IS DISTINCT FROM h.conf_date)"
}
books_differences() { owner_psql -c "SELECT count(*) FROM pk_v_post.check_books()"; }
