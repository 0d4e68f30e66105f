#!/usr/bin/env bash
# The employees' own database logins. Run it as a role that may create roles
# (a superuser, or the DBA's role with CREATEROLE); on the local cluster it
# signs in as the cluster's superuser by itself.
#
#   db-logins.sh [--service NAME] [--db DB] add EMP_NO [LOGIN]   a login for the employee (default e<EMP_NO>)
#   db-logins.sh [...] password LOGIN|EMP_NO                     a new password
#   db-logins.sh [...] disable LOGIN|EMP_NO                      no more sign-ins; open sessions are ended
#   db-logins.sh [...] enable LOGIN|EMP_NO
#   db-logins.sh [...] list
#   db-logins.sh [...] migrate [--shared LOGIN]                  an existing database to one login per employee
#   db-logins.sh [...] logins [--shared LOGIN]                   only the logins part of migrate
#
# A new password is printed once, to be handed to the employee and changed
# by him (ALTER ROLE … PASSWORD, or \password in psql). With
# --password-file FILE the lines "login emp_no password" go to FILE (mode
# 600) instead: the local demo and the tests read their logins from there.
# --service names a libpq service; the superuser's name and password then
# come from PGUSER/PGPASSWORD or ~/.pgpass. migrate also runs the schema's
# migrations as the owner (APP_OWNER, its password in APP_OWNER_PASSWORD).
set -euo pipefail
source "$(dirname "$0")/env.sh"
SERVICE=""; DB="$APP_DB"; PWFILE=""; SHARED="acct"
LOCAL_DIR="${TV_PG_DIR:-$ROOT/.pg}"; LOCAL_PORT="${APP_PORT:-54329}"
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --service) SERVICE="${2:?service name}"; shift 2 ;;
    --db) DB="${2:?database}"; shift 2 ;;
    --local) LOCAL_DIR="${2:?cluster folder}"; LOCAL_PORT="${3:?port}"; shift 3 ;;
    --password-file) PWFILE="${2:?file}"; shift 2 ;;
    --shared) SHARED="${2:?login}"; shift 2 ;;
    -h|--help) sed -n '2,20p' "$0"; exit 0 ;;
    *) args+=("$1"); shift ;;
  esac
done
set -- "${args[@]}"
command="${1:-}"; [ -n "$command" ] || die "usage: db-logins.sh add|password|disable|enable|list|migrate … (--help)"
shift

if [ -n "$SERVICE" ]; then
  super() { PGOPTIONS="-c client_min_messages=warning" psql_vars "$PG_BIN/psql" -X -q -v ON_ERROR_STOP=1 -d "service=$SERVICE dbname=$1" "${@:2}"; }
else
  super() { PGOPTIONS="-c client_min_messages=warning" PGPASSWORD="$(cat "$LOCAL_DIR/superuser.pw")" psql_vars "$PG_BIN/psql" -X -q -v ON_ERROR_STOP=1 \
              -h "$LOCAL_DIR/run" -p "$LOCAL_PORT" -U postgres -d "$1" "${@:2}"; }
fi
new_password() { head -c 15 /dev/urandom | base64 | tr -d '/+='; }
valid_login() { [[ "$1" =~ ^[a-z0-9_.@-]{1,63}$ ]] || die "a login is lower-case letters, digits and _ . @ -: $1"; }

# The login of an employee number or a login name.
login_of() {
  local found
  found=$(super "$DB" -tA -v key="$1" -c "SELECT login_name FROM pk_v_auth.employee_login
                                            WHERE login_name = :'key' OR emp_no = :'key'
                                            ORDER BY active_yn DESC, (login_name = :'key') DESC LIMIT 1")
  [ -n "$found" ] || die "no login for $1"
  printf '%s' "$found"
}

hand_out() {  # LOGIN EMP PASSWORD
  if [ -n "$PWFILE" ]; then
    (umask 077; touch "$PWFILE")
    awk -v l="$1" '$1 != l' "$PWFILE" > "$PWFILE.new" && mv "$PWFILE.new" "$PWFILE"
    printf '%s %s %s\n' "$1" "$2" "$3" >> "$PWFILE"
    chmod 600 "$PWFILE"
  else
    printf '%-12s %-10s %s\n' "$1" "$2" "$3"
  fi
}

# Settings every client session gets: a forgotten session can hold no lock
# for long and cannot sit in a transaction; short statements need no plan
# compiling; a year's ledger sorts in memory.
session_settings() {  # LOGIN
  super postgres -v login="$1" \
    -c 'ALTER ROLE :"login" SET lock_timeout = '"'10s'" \
    -c 'ALTER ROLE :"login" SET idle_in_transaction_session_timeout = '"'15min'" \
    -c 'ALTER ROLE :"login" SET jit = off' \
    -c 'ALTER ROLE :"login" SET work_mem = '"'32MB'"
}

add_login() {  # EMP [LOGIN]
  local emp="$1" login="${2:-e$1}" password exists
  valid_login "$login"
  [ "$(super "$DB" -tA -v emp="$emp" -c "SELECT count(*) FROM qa010ms WHERE emp_no = :'emp'")" = 1 ] \
    || die "employee $emp is not in the personnel table (QA010MS)"
  exists=$(super postgres -tA -v login="$login" -c "SELECT count(*) FROM pg_roles WHERE rolname = :'login'")
  password=$(new_password)
  if [ "$exists" = 1 ]; then
    # A login the password file already holds keeps its password.
    if [ -n "$PWFILE" ] && [ -f "$PWFILE" ] && awk -v l="$login" '$1 == l { f = 1 } END { exit !f }' "$PWFILE"; then
      password=""
    else
      super postgres -v login="$login" -v pw="$password" -c 'ALTER ROLE :"login" LOGIN PASSWORD :'"'pw'"
    fi
  else
    super postgres -v login="$login" -v pw="$password" -v grp="$CLIENT_ROLE" \
      -c 'CREATE ROLE :"login" LOGIN PASSWORD :'"'pw'"' IN ROLE :"grp"'
  fi
  super postgres -v login="$login" -v grp="$CLIENT_ROLE" -c 'GRANT :"grp" TO :"login"'
  session_settings "$login"
  super "$DB" -v login="$login" -v emp="$emp" -c "
    UPDATE pk_v_auth.employee_login SET active_yn = 'N', u_date = LOCALTIMESTAMP(0)
     WHERE emp_no = :'emp' AND login_name <> :'login' AND active_yn = 'Y';
    INSERT INTO pk_v_auth.employee_login (login_name, emp_no) VALUES (:'login', :'emp')
    ON CONFLICT (login_name) DO UPDATE SET emp_no = EXCLUDED.emp_no, active_yn = 'Y', u_date = LOCALTIMESTAMP(0)"
  [ -z "$password" ] || hand_out "$login" "$emp" "$password"
}

# A login for every employee who uses the client today (approval authority
# valid today, or a menu level) and has none, and the shared login of the
# time before, if any, without rights and unable to sign in.
create_logins() {
  local emp
  for emp in $(super "$DB" -tA -c "
      SELECT emp_no FROM va010ms WHERE CURRENT_DATE BETWEEN st_date AND ed_date
      UNION SELECT emp_no FROM za130ms WHERE project_id = pk_v_auth.project_id()
      EXCEPT SELECT emp_no FROM pk_v_auth.employee_login WHERE active_yn = 'Y'
      ORDER BY 1"); do
    add_login "$emp"
  done
  if [ "$(super postgres -tA -v s="$SHARED" -c "SELECT count(*) FROM pg_roles WHERE rolname = :'s'")" = 1 ]; then
    super "$DB" -v s="$SHARED" -v owner="$APP_OWNER" -v db="$DB" -v lookup="$LOOKUP_ROLE" \
      -c 'REASSIGN OWNED BY :"s" TO :"owner"' -c 'DROP OWNED BY :"s"' \
      -c 'REVOKE CONNECT ON DATABASE :"db" FROM :"s"' -c 'REVOKE :"lookup" FROM :"s"' \
      -c 'ALTER ROLE :"s" NOLOGIN' 2>&1 | grep -v WARNING || true
    log "the shared login $SHARED has no rights in $DB any more and cannot sign in"
  fi
}

case "$command" in
  add)
    add_login "${1:?employee number}" "${2:-}"
    ;;
  password)
    login=$(login_of "${1:?login or employee number}")
    password=$(new_password)
    super postgres -v login="$login" -v pw="$password" -c 'ALTER ROLE :"login" PASSWORD :'"'pw'"
    hand_out "$login" "$(super "$DB" -tA -v l="$login" -c "SELECT emp_no FROM pk_v_auth.employee_login WHERE login_name = :'l'")" "$password"
    ;;
  disable)
    login=$(login_of "${1:?login or employee number}")
    super postgres -v login="$login" -c 'ALTER ROLE :"login" NOLOGIN'
    super "$DB" -v login="$login" \
      -c "UPDATE pk_v_auth.employee_login SET active_yn = 'N', u_date = LOCALTIMESTAMP(0) WHERE login_name = :'login'" \
      -c "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE usename = :'login'" >/dev/null
    log "login $login disabled"
    ;;
  enable)
    login=$(login_of "${1:?login or employee number}")
    super postgres -v login="$login" -c 'ALTER ROLE :"login" LOGIN'
    super "$DB" -v login="$login" \
      -c "UPDATE pk_v_auth.employee_login SET active_yn = 'Y', u_date = LOCALTIMESTAMP(0) WHERE login_name = :'login'"
    log "login $login enabled"
    ;;
  list)
    super "$DB" -c "SELECT l.login_name AS 로그인, l.emp_no AS 사번, q.emp_k_name AS 성명,
                           l.active_yn AS 사용, r.rolcanlogin AS 접속가능,
                           pk_v_auth.is_admin(l.emp_no) AS 관리자
                      FROM pk_v_auth.employee_login l
                      JOIN qa010ms q ON q.emp_no = l.emp_no
                      LEFT JOIN pg_roles r ON r.rolname = l.login_name
                     ORDER BY l.emp_no"
    ;;
  logins)
    create_logins
    ;;
  migrate)
    # The group and its rights, the schema brought up to date (as its
    # owner), then the logins.
    where=(--local "$LOCAL_DIR" "$LOCAL_PORT"); [ -z "$SERVICE" ] || where=(--service "$SERVICE")
    "$ROOT/scripts/db-superuser.sh" roles "$DB" "${where[@]}"
    if [ -n "$SERVICE" ]; then
      PGSERVICE="$SERVICE" PGUSER="$APP_OWNER" PGPASSWORD="$APP_OWNER_PASSWORD" PGDATABASE="$DB" \
        "$ROOT/scripts/db-migrate.sh"
    else
      PGHOST="$LOCAL_DIR/run" PGPORT="$LOCAL_PORT" PGUSER="$APP_OWNER" PGPASSWORD="$APP_OWNER_PASSWORD" PGDATABASE="$DB" \
        "$ROOT/scripts/db-migrate.sh"
    fi
    "$ROOT/scripts/db-superuser.sh" rights "$DB" "${where[@]}"
    create_logins
    ;;
  *) die "unknown command $command (--help)" ;;
esac
