#!/usr/bin/env bash
# The administrators' command for the employees' logins, on a database of
# its own in the running test cluster: the move from one shared login to a
# login per employee, then disabling, enabling and a new password.
# Usage: tst_logins.sh TEST_DIR TEST_PORT
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
source "$ROOT/scripts/env.sh"
DIR="$1"; PORT="$2"; DB=tvt_logins
fail() { echo "FAIL: $*" >&2; exit 1; }
super() { PGPASSWORD="$(cat "$DIR/superuser.pw")" "$PG_BIN/psql" -X -q -h "$DIR/run" -p "$PORT" -U postgres -tA -v ON_ERROR_STOP=1 "$@"; }
as_login() {  # LOGIN PASSWORD SQL
  PGPASSWORD="$2" "$PG_BIN/psql" -X -q -h "$DIR/run" -p "$PORT" -U "$1" -d "$DB" -tA -v ON_ERROR_STOP=1 -c "$3"
}
logins() { "$ROOT/scripts/db-logins.sh" --local "$DIR" "$PORT" --db "$DB" "$@"; }
cleanup() {
  super -d postgres -c "DROP DATABASE IF EXISTS $DB WITH (FORCE)" >/dev/null 2>&1 || true
  for role in tv_shared_login e7001 e7002; do
    super -d postgres -c "DROP ROLE IF EXISTS $role" >/dev/null 2>&1 || true
  done
}
trap cleanup EXIT
cleanup

# A database of the time of one shared login: the login holds the client's
# rights itself, and two employees who use the client (an approval period
# valid today, a menu level) have no login of their own yet. (Employees of
# their own: the demo employees' logins serve the other tests meanwhile.)
super -d postgres -c "CREATE DATABASE $DB OWNER $APP_OWNER TEMPLATE tvacct_template"
super -d postgres -c "CREATE ROLE tv_shared_login LOGIN PASSWORD 'shared#1'" -c "GRANT tv_lookup TO tv_shared_login"
super -d "$DB" -c "GRANT CONNECT ON DATABASE $DB TO tv_shared_login" -c "GRANT USAGE ON SCHEMA public TO tv_shared_login" \
  -c "GRANT SELECT, UPDATE ON public.va050ms TO tv_shared_login" \
  -c "INSERT INTO qa010ms (emp_no, emp_k_name, emp_aff_dept_code, emp_acc_dept_code)
      VALUES ('7001', '시험일', '1111', '1111'), ('7002', '시험이', '1112', '1112')" \
  -c "INSERT INTO va010ms (emp_no, st_date, ed_date, charge_yn, charge2_yn)
      VALUES ('7001', CURRENT_DATE - 30, CURRENT_DATE + 300, 'N', 'N')" \
  -c "INSERT INTO za130ms (emp_no, project_id, project_level) VALUES ('7002', 'TVACCT', '10')"
[ "$(as_login tv_shared_login 'shared#1' "SELECT count(*) > 0 FROM va050ms")" = t ] || fail "the shared login could not read"

out=$(logins --shared tv_shared_login migrate 2>&1)
for emp in 7001 7002; do
  line=$(grep -E "^e$emp +$emp +" <<<"$out") || fail "migrate printed no password for $emp: $out"
  password=$(awk '{print $3}' <<<"$line")
  [ "$(as_login "e$emp" "$password" "SELECT pk_v_auth.session_emp()")" = "$emp" ] || fail "e$emp is not employee $emp"
done
grep -qE "^e1001 " <<<"$out" && fail "an employee with a login got a second one"
if PGPASSWORD='shared#1' "$PG_BIN/psql" -X -h "$DIR/run" -p "$PORT" -U tv_shared_login -d "$DB" -c "SELECT 1" >/dev/null 2>&1; then
  fail "the shared login still signs in"
fi
[ "$(super -d "$DB" -c "SELECT has_table_privilege('tv_shared_login', 'public.va050ms', 'SELECT')")" = f ] \
  || fail "the shared login kept its rights"

# Disabled: no sign-in and no employee; enabled again with a new password.
logins disable 7001 >/dev/null 2>&1
[ "$(super -d postgres -c "SELECT rolcanlogin FROM pg_roles WHERE rolname = 'e7001'")" = f ] || fail "e7001 still signs in"
[ "$(super -d "$DB" -c "SELECT active_yn FROM pk_v_auth.employee_login WHERE login_name = 'e7001'")" = N ] \
  || fail "e7001 is still an employee's login"
logins enable 7001 >/dev/null 2>&1
password=$(logins password 7001 | awk '{print $3}')
[ "$(as_login e7001 "$password" "SELECT pk_v_auth.session_emp()")" = 7001 ] || fail "e7001 does not sign in again"
echo "logins: ok"
