#!/usr/bin/env bash
# Creates the roles and a database and brings it to the current schema; run
# again, it brings an existing database up to date.
#   Usage: db-setup.sh DIR PORT DBNAME [--demo]     a private cluster (pg-cluster.sh)
#          db-setup.sh --service NAME [--demo]      the server and database a libpq service names
# With --service the superuser signs in as PGUSER (PGPASSWORD or ~/.pgpass;
# on the database server, run as the postgres system user instead), and the
# roles are made as the README makes them by hand.
#
# Roles: APP_OWNER owns the database and everything in it and is the only role
# that changes the schema; CLIENT_ROLE (no login) holds the rights of
# db/grants.sql, and every employee's own login is a member of it;
# LOOKUP_ROLE (no login) is what stored lookup statements run as. With --demo
# the demo employees who use the client get their logins, their passwords in
# DIR/logins.pw (scripts/db-logins.sh).
set -euo pipefail
source "$(dirname "$0")/env.sh"
if [ "${1:-}" = --service ]; then
  SERVICE="${2:?service name}"; DEMO="${3:-}"
  # The database the service names, read from the first service file that has it.
  DB=""
  for file in "${PGSERVICEFILE:-}" "$HOME/.pg_service.conf" "${PGSYSCONFDIR:-/etc/postgresql-common}/pg_service.conf"; do
    [ -n "$file" ] && [ -f "$file" ] || continue
    DB="$(awk -v name="[$SERVICE]" '$0 ~ /^\[/ { inside = ($0 == name); next }
      inside && /^[ \t]*dbname[ \t]*=/ { sub(/^[^=]*=[ \t]*/, ""); print; exit }' "$file")"
    [ -z "$DB" ] || break
  done
  DB="${DB:-$APP_DB}"
  super() { "$PG_BIN/psql" -X -q -v ON_ERROR_STOP=1 "${@:3}" -d "service=$SERVICE dbname=$2"; }
  OWNER_CAN_CREATE=""
  WHERE=(--service "$SERVICE")
  migrate() { PGSERVICE="$SERVICE" PGUSER="$APP_OWNER" PGPASSWORD="$APP_OWNER_PASSWORD" PGDATABASE="$DB" \
      "$(dirname "$0")/db-migrate.sh" $DEMO; }
else
  DIR="${1:?cluster folder}"; PORT="${2:?port}"; DB="${3:?database}"; DEMO="${4:-}"
  SOCK="$DIR/run"
  super() { PGPASSWORD="$(cat "$DIR/superuser.pw")" "$PG_BIN/psql" -X -q -h "$SOCK" -p "$PORT" -U postgres -v ON_ERROR_STOP=1 "${@:3}" -d "$2"; }
  OWNER_CAN_CREATE=" CREATEDB"
  WHERE=(--local "$DIR" "$PORT")
  migrate() { PGHOST="$SOCK" PGPORT="$PORT" PGUSER="$APP_OWNER" PGPASSWORD="$APP_OWNER_PASSWORD" PGDATABASE="$DB" \
      "$(dirname "$0")/db-migrate.sh" $DEMO; }
fi
role_exists() { [ "$(super -d postgres -tAc "SELECT 1 FROM pg_roles WHERE rolname = '$1'")" = 1 ]; }

role_exists "$APP_OWNER" || super -d postgres -c "CREATE ROLE \"$APP_OWNER\" LOGIN$OWNER_CAN_CREATE PASSWORD '$APP_OWNER_PASSWORD'"
# Compiling plans pays off only for long analytic queries; the books' short
# statements would wait for it.
super -d postgres -c "GRANT pg_signal_backend TO \"$APP_OWNER\"" -c "ALTER ROLE \"$APP_OWNER\" SET jit = off"

exists=$(super -d postgres -tAc "SELECT 1 FROM pg_database WHERE datname = '$DB'")
# Text compares byte by byte (collation C): the order of UTF-8 text is that of
# its code points either way, Hangul in dictionary order, but every index
# probe, join and sort on a code or slip number then skips the locale library.
# Character classes (upper, lower, regular expressions) keep the cluster's.
[ "$exists" = 1 ] || super -d postgres -c "CREATE DATABASE \"$DB\" OWNER \"$APP_OWNER\" ENCODING 'UTF8' LC_COLLATE 'C' TEMPLATE template0"
super -d "$DB" -c "ALTER DATABASE \"$DB\" OWNER TO \"$APP_OWNER\"" \
  -c "ALTER DATABASE \"$DB\" SET datestyle = 'iso, ymd'" \
  -c "ALTER SCHEMA public OWNER TO \"$APP_OWNER\"" \
  -c "REVOKE CREATE, TEMPORARY ON DATABASE \"$DB\" FROM PUBLIC"
"$ROOT/scripts/db-superuser.sh" roles "$DB" "${WHERE[@]}"

migrate
"$ROOT/scripts/db-superuser.sh" rights "$DB" "${WHERE[@]}"
if [ "$DEMO" = --demo ]; then
  # The demo employees' passwords: beside a private cluster, or printed.
  pwfile=(); [ -z "${DIR:-}" ] || pwfile=(--password-file "$DIR/logins.pw")
  "$ROOT/scripts/db-logins.sh" "${WHERE[@]}" --db "$DB" "${pwfile[@]}" logins
fi
