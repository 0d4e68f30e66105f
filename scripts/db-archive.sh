#!/usr/bin/env bash
# Turns on WAL archiving with pgBackRest for a cluster folder, so that it can
# be restored to any moment after its first full backup (db-backup.sh --full,
# db-restore.sh --to).
#   Usage: db-archive.sh [--dir DIR] [--port PORT] [--repo PATH]
# DIR and PORT name the cluster (default: the local database of db-start.sh);
# PATH is the backup repository (default: DIR/pgbackrest/repo). Keep the
# repository on another disk or machine (a mounted share): a repository
# beside the data dies with it. The server restarts once; the archive
# receives every finished WAL segment, and at least one a minute.
set -euo pipefail
source "$(dirname "$0")/env.sh"
DIR="$LOCAL_PG"; PORT="${APP_PORT:-54329}"; REPO=""
while [ $# -gt 0 ]; do
  case "$1" in
    --dir) DIR="${2:?cluster folder}"; shift 2 ;;
    --port) PORT="${2:?port}"; shift 2 ;;
    --repo) REPO="${2:?repository folder}"; shift 2 ;;
    -h|--help) usage_text "$0"; exit 0 ;;
    *) die "unknown argument $1" ;;
  esac
done
command -v pgbackrest >/dev/null || die "pgBackRest is missing (apt-get install pgbackrest)"
DIR="$(cluster_folder "$DIR")"
[ -f "$DIR/data/PG_VERSION" ] || die "no cluster in $DIR"
[ -n "$REPO" ] || REPO="$DIR/pgbackrest/repo"

write_backup_config "$DIR" "$PORT" "$REPO"
# archive_mode takes a restart; the command and the timeout a reload.
cluster_psql "$DIR" "$PORT" -d postgres \
  -c "ALTER SYSTEM SET archive_mode = on" \
  -c "ALTER SYSTEM SET archive_command = '$(archive_command "$DIR")'" \
  -c "ALTER SYSTEM SET archive_timeout = '60s'"
"$ROOT/scripts/pg-cluster.sh" stop "$DIR" "$PORT"
"$ROOT/scripts/pg-cluster.sh" start "$DIR" "$PORT"
backrest "$DIR" stanza-create >/dev/null
# Proves the whole way: a WAL segment switched, archived and found in the
# repository.
backrest "$DIR" check >/dev/null
log "WAL of $DIR is archived into $REPO; take a full backup now: scripts/db-backup.sh --full --dir $DIR --port $PORT"
