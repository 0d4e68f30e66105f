#!/usr/bin/env bash
# Writes the whole database (schema, procedures, data and the history of
# changes) to one file in PostgreSQL's custom dump format.
#   Usage: db-backup.sh [--service NAME] [FILE]
# The database is the one the service names (default: the local database
# started by db-start.sh); it is read as the schema's owner (APP_OWNER, with
# APP_OWNER_PASSWORD or a ~/.pgpass entry). Without FILE the dump goes to
# backup/<service>_<date>_<time>.dump. The file appears only when the dump
# is complete.
#
# With archiving on (db-archive.sh), a base backup of the whole cluster goes
# into the pgBackRest repository instead; with the archived WAL it restores
# the cluster to any moment after it (db-restore.sh --to).
#   Usage: db-backup.sh --full|--incr [--dir DIR]
# --full copies every file, --incr what changed since the last backup. Run on
# the database server, as root or as the cluster's owner.
set -euo pipefail
source "$(dirname "$0")/env.sh"
SERVICE="$APP_SERVICE"; FILE=""; KIND=""; DIR="$LOCAL_PG"
while [ $# -gt 0 ]; do
  case "$1" in
    --service) SERVICE="${2:?service name}"; shift 2 ;;
    --full|--incr) KIND="${1#--}"; shift ;;
    --dir) DIR="${2:?cluster folder}"; shift 2 ;;
    -h|--help) usage_text "$0"; exit 0 ;;
    *) FILE="$1"; shift ;;
  esac
done
if [ -n "$KIND" ]; then
  backrest "$DIR" backup --type="$KIND"
  log "$KIND backup of $DIR taken:"
  backrest "$DIR" info --output=text | sed -n '/backup:/,$p' | tail -4 >&2
  exit 0
fi
[ -n "$FILE" ] || FILE="$BACKUP_DIR/${SERVICE}_$(date +%Y%m%d_%H%M%S).dump"
mkdir -p "$(dirname "$FILE")"
export PGSERVICEFILE="${PGSERVICEFILE:-$LOCAL_PG/pg_service.conf}"
export PGPASSWORD="${PGPASSWORD:-$APP_OWNER_PASSWORD}"
trap 'rm -f "$FILE.part"' EXIT
"$PG_BIN/pg_dump" -d "service=$SERVICE user=$APP_OWNER" --format=custom --file="$FILE.part"
mv "$FILE.part" "$FILE"
log "backup of service \"$SERVICE\" written to $FILE"
