#!/usr/bin/env bash
# Creates the roles and a database in a running private cluster and brings it
# to the current schema.  Usage: db-setup.sh DIR PORT DBNAME [--demo]
#
# Roles: APP_OWNER owns the database and everything in it and is the only role
# that changes the schema; CLIENT_ROLE (no login) holds the rights of
# db/grants.sql, and every employee's own login is a member of it;
# LOOKUP_ROLE (no login) is what stored lookup statements run as. With --demo
# the demo employees who use the client get their logins, their passwords in
# DIR/logins.pw (scripts/db-logins.sh).
set -euo pipefail
source "$(dirname "$0")/env.sh"
DIR="${1:?cluster folder}"; PORT="${2:?port}"; DB="${3:?database}"; DEMO="${4:-}"
SOCK="$DIR/run"
super() { PGPASSWORD="$(cat "$DIR/superuser.pw")" "$PG_BIN/psql" -X -q -h "$SOCK" -p "$PORT" -U postgres -v ON_ERROR_STOP=1 "$@"; }
role_exists() { [ "$(super -d postgres -tAc "SELECT 1 FROM pg_roles WHERE rolname = '$1'")" = 1 ]; }

role_exists "$APP_OWNER" || super -d postgres -c "CREATE ROLE \"$APP_OWNER\" LOGIN CREATEDB PASSWORD '$APP_OWNER_PASSWORD'"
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
"$ROOT/scripts/db-superuser.sh" roles "$DB" --local "$DIR" "$PORT"

PGHOST="$SOCK" PGPORT="$PORT" PGUSER="$APP_OWNER" PGPASSWORD="$APP_OWNER_PASSWORD" PGDATABASE="$DB" \
  "$(dirname "$0")/db-migrate.sh" $DEMO
"$ROOT/scripts/db-superuser.sh" rights "$DB" --local "$DIR" "$PORT"
if [ "$DEMO" = --demo ]; then
  "$ROOT/scripts/db-logins.sh" --local "$DIR" "$PORT" --db "$DB" --password-file "$DIR/logins.pw" logins
fi
