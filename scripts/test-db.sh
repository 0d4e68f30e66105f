#!/usr/bin/env bash
# The private cluster of a test run: "start" brings up a fast, throw-away
# cluster (a durable one with PG_FAST=0) and builds the template database
# every test copies; "stop" ends it.
# Usage: test-db.sh start|stop DIR PORT
set -euo pipefail
source "$(dirname "$0")/env.sh"
action="${1:?start|stop}"; DIR="${2:?cluster folder}"; PORT="${3:?port}"
TEMPLATE="${TEMPLATE_DB:-tvacct_template}"

case "$action" in
  start)
    PG_FAST="${PG_FAST:-1}" "$ROOT/scripts/pg-cluster.sh" start "$DIR" "$PORT"
    super() { PGPASSWORD="$(cat "$DIR/superuser.pw")" "$PG_BIN/psql" -X -q -h "$DIR/run" -p "$PORT" -U postgres -v ON_ERROR_STOP=1 -d "${SUPER_DB:-postgres}" "$@"; }
    # Databases left by an interrupted run, and the old template, go first.
    for db in $(super -tAc "SELECT datname FROM pg_database WHERE datname LIKE 'tvt\_%' OR datname = '$TEMPLATE'"); do
      super -c "ALTER DATABASE \"$db\" WITH IS_TEMPLATE false" -c "DROP DATABASE IF EXISTS \"$db\" WITH (FORCE)"
    done
    # The demo ends on the day it is set up; TV_DEMO_DAY=YYYY-MM-DD sets it
    # up on another day (to run the tests as they would run on that day).
    if [ -n "${TV_DEMO_DAY:-}" ]; then export PGOPTIONS="${PGOPTIONS:-} -c tv.demo_day=$TV_DEMO_DAY"; fi
    "$ROOT/scripts/db-setup.sh" "$DIR" "$PORT" "$TEMPLATE" --demo
    # Tests act as every demo employee, not only the ones who use the client.
    for emp in $(SUPER_DB="$TEMPLATE" super -tAc "SELECT emp_no FROM qa010ms
                                          EXCEPT SELECT emp_no FROM pk_v_auth.employee_login ORDER BY 1"); do
      "$ROOT/scripts/db-logins.sh" --local "$DIR" "$PORT" --db "$TEMPLATE" --password-file "$DIR/logins.pw" add "$emp"
    done
    super -c "ALTER DATABASE \"$TEMPLATE\" WITH IS_TEMPLATE true"
    ;;
  stop)
    "$ROOT/scripts/pg-cluster.sh" stop "$DIR" "$PORT"
    ;;
  *) die "unknown action $action" ;;
esac
