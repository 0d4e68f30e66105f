#!/usr/bin/env bash
# The superuser's part of a database's set-up, in two steps around the
# owner's migrations:
#   db-superuser.sh roles  DB [--service NAME | --local DIR PORT]
#     the client's group role (no login), the lookup role and the refusal
#     writer, and their right to connect to DB;
#   db-superuser.sh rights DB [--service NAME | --local DIR PORT]
#     what only a superuser may lay (db/grants-catalog.sql) and the channel
#     the refused attempts to change authority are written over.
# Without --service it signs in to the local cluster (.pg) as its superuser;
# with it, as PGUSER/PGPASSWORD or ~/.pgpass say.
set -euo pipefail
source "$(dirname "$0")/env.sh"
step="${1:?roles|rights}"; DB="${2:?database}"; shift 2
SERVICE=""; LOCAL_DIR="$ROOT/.pg"; LOCAL_PORT="${APP_PORT:-54329}"
while [ $# -gt 0 ]; do
  case "$1" in
    --service) SERVICE="${2:?service name}"; shift 2 ;;
    --local) LOCAL_DIR="${2:?cluster folder}"; LOCAL_PORT="${3:?port}"; shift 3 ;;
    *) die "unknown argument $1" ;;
  esac
done
if [ -n "$SERVICE" ]; then
  super() { PGOPTIONS="-c client_min_messages=warning" psql_vars "$PG_BIN/psql" -X -q -v ON_ERROR_STOP=1 -d "service=$SERVICE dbname=$1" "${@:2}"; }
else
  super() { PGOPTIONS="-c client_min_messages=warning" PGPASSWORD="$(cat "$LOCAL_DIR/superuser.pw")" psql_vars "$PG_BIN/psql" -X -q -v ON_ERROR_STOP=1 \
              -h "$LOCAL_DIR/run" -p "$LOCAL_PORT" -U postgres -d "$1" "${@:2}"; }
fi
role_exists() { [ "$(super postgres -tA -v r="$1" -c "SELECT count(*) FROM pg_roles WHERE rolname = :'r'")" = 1 ]; }

case "$step" in
  roles)
    role_exists "$CLIENT_ROLE" || super postgres -v r="$CLIENT_ROLE" -c 'CREATE ROLE :"r" NOLOGIN'
    role_exists "$LOOKUP_ROLE" || super postgres -v r="$LOOKUP_ROLE" -c 'CREATE ROLE :"r" NOLOGIN'
    role_exists "$REFUSAL_ROLE" || super postgres -v r="$REFUSAL_ROLE" -c 'CREATE ROLE :"r" NOLOGIN'
    super postgres -v grp="$CLIENT_ROLE" -v lookup="$LOOKUP_ROLE" -c 'GRANT :"lookup" TO :"grp"'
    if [ "$(super postgres -tA -v db="$DB" -c "SELECT count(*) FROM pg_database WHERE datname = :'db'")" = 1 ]; then
      super "$DB" -v db="$DB" -v grp="$CLIENT_ROLE" -v w="$REFUSAL_ROLE" \
        -c 'GRANT CONNECT ON DATABASE :"db" TO :"grp", :"w"'
    fi
    ;;
  rights)
    # The writer signs in over the server's own socket with a password only
    # the channel rows know. It is the same for every database of a server:
    # kept beside a local cluster, given as REFUSAL_PASSWORD for a server
    # (a new one would need this step again in the server's other databases).
    if [ -n "${REFUSAL_PASSWORD:-}" ]; then
      password="$REFUSAL_PASSWORD"
    elif [ -z "$SERVICE" ]; then
      [ -s "$LOCAL_DIR/refusal.pw" ] || (umask 077; head -c 18 /dev/urandom | base64 | tr -d '/+=' > "$LOCAL_DIR/refusal.pw")
      password="$(cat "$LOCAL_DIR/refusal.pw")"
    else
      password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
      log "a new password for $REFUSAL_ROLE: run this step again in the server's other databases, with REFUSAL_PASSWORD=$password"
    fi
    super postgres -v w="$REFUSAL_ROLE" -v pw="$password" -c 'ALTER ROLE :"w" LOGIN PASSWORD :'"'pw'"' CONNECTION LIMIT 4'
    socket=$(super postgres -tA -c "SELECT split_part(current_setting('unix_socket_directories'), ',', 1)")
    port=$(super postgres -tA -c "SELECT current_setting('port')")
    # The database is the one the refusal happens in (a copy or a restored
    # database on the same server included): the function adds its name.
    conninfo="host='${socket// /}' port=$port user='$REFUSAL_ROLE' password='$password' connect_timeout=5"
    [ -n "${socket// /}" ] || conninfo="host=localhost port=$port user='$REFUSAL_ROLE' password='$password' connect_timeout=5"
    super "$DB" -v client_role="$CLIENT_ROLE" -v refusal_role="$REFUSAL_ROLE" -v refusal_conninfo="$conninfo" \
      -f "$ROOT/db/grants-catalog.sql" >/dev/null
    ;;
  *) die "unknown step $step" ;;
esac
