#!/usr/bin/env bash
# Restores a dump written by db-backup.sh into a new database.
#   Usage: db-restore.sh FILE [--as NAME] [--replace] [--service NAME]
# The server is the one the service names (default: the local database
# started by db-start.sh); the new database NAME (default: <APP_DB>_restore)
# belongs to the schema's owner. An existing database of that name is left
# alone unless it is empty (made by a superuser for the restore) or --replace
# is given, which drops it first (or, when the owner may not create
# databases, empties it of everything the owner owns). The client's rights
# are laid anew; on the local cluster the new database also gets a service
# of its own name, so that the client starts on it with
#   APP_SERVICE=NAME scripts/run-client.sh
#
# With archiving on (db-archive.sh), the whole cluster goes back to a moment
# (its own clock, to the second) from the pgBackRest repository:
#   Usage: db-restore.sh --to 'YYYY-MM-DD HH:MM:SS' [--dir DIR]
# Everything written after that moment is gone from the cluster (the
# repository keeps it). The server is stopped for the restore and started
# again; workstations reconnect. Run on the database server.
set -euo pipefail
source "$(dirname "$0")/env.sh"
FILE=""; NAME="${APP_DB}_restore"; REPLACE=""; SERVICE="$APP_SERVICE"; OTHER_SERVER=""; TO=""; DIR="$LOCAL_PG"
while [ $# -gt 0 ]; do
  case "$1" in
    --as) NAME="${2:?database name}"; shift 2 ;;
    --replace) REPLACE=1; shift ;;
    --service) SERVICE="${2:?service name}"; OTHER_SERVER=1; shift 2 ;;
    --to) TO="${2:?moment}"; shift 2 ;;
    --dir) DIR="${2:?cluster folder}"; shift 2 ;;
    -h|--help) usage_text "$0"; exit 0 ;;
    *) FILE="$1"; shift ;;
  esac
done

if [ -n "$TO" ]; then
  [[ "$TO" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}:[0-9]{2}(:[0-9]{2})?$ ]] \
    || die "give the moment as 'YYYY-MM-DD HH:MM:SS': $TO"
  DIR="$(cluster_folder "$DIR")"
  PORT="$(sed -n 's/^pg1-port=//p' "$(backup_config "$DIR")" 2>/dev/null)"
  [ -n "$PORT" ] || die "no archiving set up for $DIR (scripts/db-archive.sh)"
  # The WAL written up to now goes into the archive first, or the last
  # minutes before the moment could be missing there.
  if as_owner "$PG_BIN/pg_ctl" -D "$DIR/data" status >/dev/null 2>&1; then
    backrest "$DIR" check >/dev/null || log "the latest WAL could not be archived; restoring from what the archive holds"
  fi
  "$ROOT/scripts/pg-cluster.sh" stop "$DIR" "$PORT"
  log "restoring $DIR to $TO"
  backrest "$DIR" restore --type=time "--target=$TO" --target-action=promote
  "$ROOT/scripts/pg-cluster.sh" start "$DIR" "$PORT"
  # Replaying the archived WAL up to the moment, then taking writes again.
  for _ in $(seq 1 600); do
    state="$(cluster_psql "$DIR" "$PORT" -d postgres -tAc "SELECT pg_is_in_recovery()" 2>/dev/null || true)"
    [ "$state" = f ] && break
    if ! as_owner "$PG_BIN/pg_ctl" -D "$DIR/data" status >/dev/null 2>&1; then
      tail -5 "$DIR/server.log" >&2
      die "the restore did not reach $TO (the archive ends before it?)"
    fi
    sleep 0.5
  done
  [ "$state" = f ] || die "the cluster is still replaying the archive; see $DIR/server.log"
  log "the cluster is as it was at $TO; take a full backup now (db-backup.sh --full), and make any standby anew"
  exit 0
fi
[ -n "$FILE" ] || die "usage: db-restore.sh FILE [--as NAME] [--replace] [--service NAME]"
[ -f "$FILE" ] || die "no such backup file: $FILE"
[[ "$NAME" =~ ^[a-z_][a-z0-9_]*$ ]] || die "database names are lower-case letters, digits and _: $NAME"
export PGSERVICEFILE="${PGSERVICEFILE:-$LOCAL_PG/pg_service.conf}"
export PGPASSWORD="${PGPASSWORD:-$APP_OWNER_PASSWORD}"
server="service=$SERVICE user=$APP_OWNER"
psql_() { "$PG_BIN/psql" -X -q -v ON_ERROR_STOP=1 "$@"; }

"$PG_BIN/pg_restore" --list "$FILE" >/dev/null || die "not a backup file of PostgreSQL's custom format: $FILE"
exists=$(psql_ -d "$server dbname=postgres" -tAc "SELECT 1 FROM pg_database WHERE datname = '$NAME'")
# The local set-up lets the owner create databases; a server set up as the
# README says does not, and its superuser creates the (empty) database.
may_create=$(psql_ -d "$server dbname=postgres" -tAc "SELECT rolcreatedb OR rolsuper FROM pg_roles WHERE rolname = current_user")
created=""
if [ "$exists" = 1 ]; then
  objects=$(psql_ -d "$server dbname=$NAME" -tAc "SELECT (SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
      WHERE n.nspname <> 'information_schema' AND n.nspname NOT LIKE 'pg\_%')
    + (SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
      WHERE n.nspname <> 'information_schema' AND n.nspname NOT LIKE 'pg\_%')")
  if [ "$objects" != 0 ]; then
    [ -n "$REPLACE" ] || die "database \"$NAME\" exists; give --replace to overwrite it, or --as another name"
    if [ "$may_create" = t ]; then
      log "dropping the existing database \"$NAME\""
      psql_ -d "$server dbname=postgres" -c "DROP DATABASE \"$NAME\" WITH (FORCE)"
      exists=""
    else
      log "emptying the existing database \"$NAME\""
      psql_ -d "$server dbname=$NAME" -c "DROP OWNED BY CURRENT_USER CASCADE" \
        -c "CREATE SCHEMA IF NOT EXISTS public AUTHORIZATION CURRENT_USER"
    fi
  fi
fi
if [ "$exists" != 1 ]; then
  [ "$may_create" = t ] || die "\"$APP_OWNER\" may not create databases: a superuser runs
  CREATE DATABASE \"$NAME\" OWNER \"$APP_OWNER\" ENCODING 'UTF8' LC_COLLATE 'C' TEMPLATE template0;
and then this restore again"
  psql_ -d "$server dbname=postgres" -c "CREATE DATABASE \"$NAME\" OWNER \"$APP_OWNER\" ENCODING 'UTF8' LC_COLLATE 'C' TEMPLATE template0"
  created=1
fi
# Rights are not taken from the dump (they name catalog functions only a
# superuser may change): they are laid as the set-up lays them; the refusal
# channel's extension is the superuser's too, and his part of the set-up
# adds it. One transaction: a restore that fails leaves nothing behind, and a
# durable server writes its log to disk once instead of after every statement.
contents="$(mktemp)"; trap 'rm -f "$contents"' EXIT
"$PG_BIN/pg_restore" --list "$FILE" | grep -v -E ' (EXTENSION|COMMENT) - (EXTENSION )?dblink' > "$contents"
if ! "$PG_BIN/pg_restore" -d "$server dbname=$NAME" --no-acl --single-transaction -L "$contents" "$FILE"; then
  if [ -n "$created" ]; then
    psql_ -d "$server dbname=postgres" -c "DROP DATABASE \"$NAME\""
    die "the restore failed; nothing was kept"
  fi
  die "the restore failed; nothing of it was kept in \"$NAME\""
fi
psql_ -d "$server dbname=$NAME" \
  -c "ALTER DATABASE \"$NAME\" SET datestyle = 'iso, ymd'" \
  -c "REVOKE CREATE, TEMPORARY ON DATABASE \"$NAME\" FROM PUBLIC" \
  -c "GRANT CONNECT ON DATABASE \"$NAME\" TO \"$CLIENT_ROLE\"" \
  -c "ANALYZE" 2>&1 | grep -v -e WARNING -e skipping || true
psql_ -d "$server dbname=$NAME" -v client_role="$CLIENT_ROLE" -v lookup_role="$LOOKUP_ROLE" -f "$ROOT/db/grants.sql" >/dev/null

# On the local cluster: the superuser's part of the rights, and a service.
LOCAL="$LOCAL_PG"
if [ -z "$OTHER_SERVER" ] && [ -f "$LOCAL/superuser.pw" ]; then
  "$ROOT/scripts/db-superuser.sh" rights "$NAME" --local "$LOCAL" "${APP_PORT:-54329}"
  extra="$LOCAL/services.conf"
  touch "$extra"
  awk -v name="[$NAME]" '$0 ~ /^\[/ { skip = ($0 == name) } !skip' "$extra" > "$extra.new"
  printf '[%s]\nhost=%s\nport=%s\ndbname=%s\n' "$NAME" "$LOCAL/run" "${APP_PORT:-54329}" "$NAME" >> "$extra.new"
  mv "$extra.new" "$extra"
  write_service_file "$LOCAL" "${APP_PORT:-54329}"
  log "restored into \"$NAME\"; start the client on it with: APP_SERVICE=$NAME scripts/run-client.sh"
else
  log "restored into \"$NAME\"; a superuser should run: scripts/db-superuser.sh rights $NAME --service $SERVICE"
fi
