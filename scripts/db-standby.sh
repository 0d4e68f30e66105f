#!/usr/bin/env bash
# Makes a streaming standby of a cluster: a copy that follows every change
# and can take over (db-promote.sh). With synchronous replication (the
# default) the primary reports a commit only once the standby has it on
# disk, so a confirmation a workstation was told succeeded survives the
# primary.
#   Usage: db-standby.sh DIR PORT [--primary-dir PDIR --primary-port PPORT]
#                                 [--primary-host HOST] [--name NAME] [--async]
#                                 [--host SHOST] [--service-file FILE]
# DIR and PORT are the standby's folder and port on this machine. The
# primary is a cluster folder here (default: the local database of
# db-start.sh), or a server elsewhere: --primary-host and --primary-port,
# with its superuser's name and password in PGUSER and PGPASSWORD (or
# ~/.pgpass). NAME (default tv_standby) names the standby on the primary;
# SHOST is the standby's address for the workstations (default: its socket
# folder, which serves this machine only).
# The workstations' service names both servers with
# target_session_attrs=read-write, so libpq connects to whichever takes
# writes; the entry is printed, written into FILE with --service-file, and
# into the local service file when the primary is the local database.
# A synchronous standby that is down holds every commit of the primary:
# bring it back, or make the primary stop waiting for it with
#   ALTER SYSTEM SET synchronous_standby_names = ''; SELECT pg_reload_conf();
set -euo pipefail
source "$(dirname "$0")/env.sh"
case "${1:-}" in -h|--help) usage_text "$0"; exit 0 ;; esac
[ $# -ge 2 ] || die "usage: db-standby.sh DIR PORT [--primary-dir PDIR --primary-port PPORT] [--primary-host HOST] [--name NAME] [--async] [--service-file FILE]"
DIR="$1"; PORT="$2"; shift 2
PDIR="$LOCAL_PG"; PPORT="${APP_PORT:-54329}"; PHOST=""; SHOST=""; NAME=tv_standby; WANT=sync; SERVICE_FILE=""
while [ $# -gt 0 ]; do
  case "$1" in
    --primary-dir) PDIR="${2:?folder}"; shift 2 ;;
    --primary-port) PPORT="${2:?port}"; shift 2 ;;
    --primary-host) PHOST="${2:?host}"; shift 2 ;;
    --name) NAME="${2:?name}"; shift 2 ;;
    --async) WANT=async; shift ;;
    --host) SHOST="${2:?host}"; shift 2 ;;
    --service-file) SERVICE_FILE="${2:?file}"; shift 2 ;;
    -h|--help) usage_text "$0"; exit 0 ;;
    *) die "unknown argument $1" ;;
  esac
done
[[ "$NAME" =~ ^[a-z_][a-z0-9_]*$ ]] || die "standby names are lower-case letters, digits and _: $NAME"

if [ -n "$PHOST" ]; then
  PDIR=""
  primary() { "$PG_BIN/psql" -X -q -h "$PHOST" -p "$PPORT" -v ON_ERROR_STOP=1 "$@"; }
else
  PDIR="$(cluster_folder "$PDIR")"
  [ -f "$PDIR/data/PG_VERSION" ] || die "no cluster in $PDIR"
  PHOST="$PDIR/run"
  primary() { cluster_psql "$PDIR" "$PPORT" "$@"; }
fi

# The primary: the replication login, and a slot that keeps the WAL the
# standby has not received yet.
primary -d postgres -tAc "SELECT 1 FROM pg_roles WHERE rolname = '$REPL_USER'" | grep -q 1 \
  || primary -d postgres -c "CREATE ROLE \"$REPL_USER\" REPLICATION LOGIN PASSWORD '$REPL_PASSWORD'"
primary -d postgres -tAc "SELECT 1 FROM pg_replication_slots WHERE slot_name = '$NAME'" | grep -q 1 \
  || primary -d postgres -c "SELECT pg_create_physical_replication_slot('$NAME')" >/dev/null

# The copy, which starts as a standby of the primary.
"$ROOT/scripts/pg-cluster.sh" folder "$DIR"
DIR="$(cluster_folder "$DIR")"
[ ! -f "$DIR/data/PG_VERSION" ] || die "$DIR already holds a cluster"
as_owner env PGPASSWORD="$REPL_PASSWORD" "$PG_BIN/pg_basebackup" \
  -d "host=$PHOST port=$PPORT user=$REPL_USER application_name=$NAME" \
  -D "$DIR/data" -X stream -S "$NAME" -R --checkpoint=fast
# A physical copy signs in with the primary's superuser password.
if [ -n "$PDIR" ]; then
  cp "$PDIR/superuser.pw" "$DIR/superuser.pw"
else
  (umask 077; printf '%s\n' "${PGPASSWORD:?the superuser password of the primary in PGPASSWORD}" > "$DIR/superuser.pw")
fi
[ "$(id -u)" -eq 0 ] && chown postgres: "$DIR/superuser.pw"
# Its own port and socket; once promoted it waits for no standby of its own
# and archives into the primary's repository (when the primary archives).
{
  echo "port = $PORT"
  echo "unix_socket_directories = '$DIR/run'"
  echo "synchronous_standby_names = ''"
} | as_owner tee -a "$DIR/data/postgresql.auto.conf" >/dev/null
if [ -n "$PDIR" ] && [ -f "$(backup_config "$PDIR")" ]; then
  write_backup_config "$DIR" "$PORT" "$(sed -n 's/^repo1-path=//p' "$(backup_config "$PDIR")")"
  echo "archive_command = '$(archive_command "$DIR")'" | as_owner tee -a "$DIR/data/postgresql.auto.conf" >/dev/null
fi
"$ROOT/scripts/pg-cluster.sh" start "$DIR" "$PORT"

if [ "$WANT" = sync ]; then
  primary -d postgres -c "ALTER SYSTEM SET synchronous_standby_names = '\"$NAME\"'" -c "SELECT pg_reload_conf()" >/dev/null
fi
state=""
for _ in $(seq 1 120); do
  state="$(primary -d postgres -tAc "SELECT sync_state FROM pg_stat_replication WHERE application_name = '$NAME'")"
  [ "$state" = "$WANT" ] && break
  sleep 0.5
done
[ "$state" = "$WANT" ] || die "the standby does not stream from the primary (state: ${state:-none}); see $DIR/server.log"

# The workstations' service: both servers, the one taking writes wins.
entry="$(printf '[%s]\nhost=%s,%s\nport=%s,%s\ndbname=%s\ntarget_session_attrs=read-write\nconnect_timeout=5\n' \
  "$APP_SERVICE" "$PHOST" "${SHOST:-$DIR/run}" "$PPORT" "$PORT" "$APP_DB")"
if [ -n "$SERVICE_FILE" ]; then
  touch "$SERVICE_FILE"
  awk -v name="[$APP_SERVICE]" '$0 ~ /^\[/ { skip = ($0 == name) } !skip' "$SERVICE_FILE" > "$SERVICE_FILE.new"
  printf '%s\n' "$entry" >> "$SERVICE_FILE.new"
  mv "$SERVICE_FILE.new" "$SERVICE_FILE"
fi
if [ "$PDIR" = "$(cluster_folder "$LOCAL_PG")" ]; then
  printf '%s %s\n' "${SHOST:-$DIR/run}" "$PORT" > "$PDIR/standby"
  write_service_file "$PDIR" "$PPORT"
fi
log "standby \"$NAME\" of $PHOST:$PPORT streams ($WANT) into $DIR (port $PORT). Service entry:"
printf '%s\n' "$entry"
