# Shared settings of the project scripts. Source it; do not run it.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PG_BIN="${PG_BIN:-/usr/lib/postgresql/15/bin}"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
APP_DB="${APP_DB:-tvacct}"
APP_SERVICE="${APP_SERVICE:-tvacct}"
# The local cluster (db-start.sh), and where dumps go by default.
LOCAL_PG="${TV_PG_HOME:-$ROOT/.pg}"
BACKUP_DIR="${BACKUP_DIR:-$ROOT/backup}"
# The schema belongs to the owner role, which only the set-up scripts use.
APP_OWNER="${APP_OWNER:-tvowner}"
APP_OWNER_PASSWORD="${APP_OWNER_PASSWORD:-tvowner#2026}"
# Every employee signs in with a login of his own (scripts/db-logins.sh);
# the logins are members of this group role, which holds the client's rights
# and nothing more.
CLIENT_ROLE="${CLIENT_ROLE:-tv_client}"
# Stored lookup statements run under this role: it may only read the tables
# a lookup reads. Fixed name: the client switches to it by name.
LOOKUP_ROLE=tv_lookup
# Writes the refused attempts to change authority over a connection of its
# own, so that the attempt's rollback keeps them.
REFUSAL_ROLE=tv_refusal_writer
# The login a standby streams the primary's changes with (replication only).
REPL_USER="${REPL_USER:-tv_replicator}"
REPL_PASSWORD="${REPL_PASSWORD:-replica#2026}"
# The name of the books in a pgBackRest repository.
BACKUP_STANZA="${BACKUP_STANZA:-tvacct}"

# The comment at the head of a script, for its --help.
usage_text() { awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$1"; }

log() { printf '[%s] %s\n' "$(basename "$0")" "$*" >&2; }
die() { log "$*"; exit 1; }

# The benchmarks' private cluster: its own folder and port, so that it never
# meets a test run's cluster.  Prints "DIR PORT" for a build folder.
bench_cluster() { printf '%s %s\n' "$1/benchpg" "${TV_BENCH_PG_PORT:-54439}"; }

# The libpq service file of the local database in DIR: its own service, then
# those of the databases restored beside it (DIR/services.conf). With a
# standby (DIR/standby: its socket folder and port, written by db-standby.sh)
# the service names both servers, and libpq connects to whichever of them
# takes writes.
write_service_file() {  # DIR PORT
  local hosts="$1/run" ports="$2" attrs=""
  if [ -f "$1/standby" ]; then
    local standby_host standby_port
    read -r standby_host standby_port < "$1/standby"
    hosts="$hosts,$standby_host"; ports="$ports,$standby_port"
    attrs=$'target_session_attrs=read-write\nconnect_timeout=5\n'
  fi
  {
    printf '[%s]\nhost=%s\nport=%s\ndbname=%s\n%s' "$APP_SERVICE" "$hosts" "$ports" "$APP_DB" "$attrs"
    if [ -f "$1/services.conf" ]; then cat "$1/services.conf"; fi
  } > "$1/pg_service.conf"
}

# The password of a demo employee's login, from the password file that the
# local set-up writes into the cluster folder DIR.  Prints "LOGIN PASSWORD".
demo_login() {  # DIR EMP_NO
  awk -v e="$2" '$2 == e { print $1, $3; found = 1; exit } END { exit !found }' "$1/logins.pw" \
    || die "no login for employee $2 in $1/logins.pw"
}

# Runs psql with its -c commands read from standard input instead, where
# psql puts in the values of -v variables (:'name' as a quoted literal,
# :"name" as a quoted identifier); it does not within -c.
psql_vars() {  # PSQL-COMMAND ARGS... (with -c SQL among them)
  local args=() sql=""
  while [ $# -gt 0 ]; do
    if [ "$1" = -c ]; then sql+="$2;"$'\n'; shift 2; else args+=("$1"); shift; fi
  done
  printf '%s' "$sql" | "${args[@]}"
}

# A cluster folder made by pg-cluster.sh: DIR itself, or the folder its link
# points to.
cluster_folder() { if [ -L "$1" ]; then readlink -f "$1"; else printf '%s\n' "$1"; fi; }

# Runs a command as the owner of the cluster's files: started as root, the
# server runs as "postgres", and so must every tool that writes its files.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# psql as the cluster's superuser over its socket.  Usage: cluster_psql DIR PORT [psql args]
cluster_psql() {
  local dir; dir="$(cluster_folder "$1")"
  PGPASSWORD="$(cat "$dir/superuser.pw")" "$PG_BIN/psql" -X -q -h "$dir/run" -p "$2" -U postgres \
    -v ON_ERROR_STOP=1 "${@:3}"
}

# The pgBackRest settings of a cluster folder (written by db-archive.sh).
backup_config() { printf '%s\n' "$(cluster_folder "$1")/pgbackrest/pgbackrest.conf"; }
# pgBackRest on a cluster, as the owner of its files.  Usage: backrest DIR COMMAND [options]
backrest() {
  local dir; dir="$(cluster_folder "$1")"
  [ -f "$dir/pgbackrest/pgbackrest.conf" ] || die "no archiving set up for $1 (scripts/db-archive.sh)"
  as_owner env PGPASSFILE="$dir/pgbackrest/pgpass" pgbackrest --config="$dir/pgbackrest/pgbackrest.conf" \
    --stanza="$BACKUP_STANZA" "${@:2}"
}

# The command the server archives each WAL segment with.
archive_command() {  # DIR
  printf 'pgbackrest --config=%s --stanza=%s archive-push %%p' "$(backup_config "$1")" "$BACKUP_STANZA"
}

# Writes DIR/pgbackrest/: the settings that tie the cluster in DIR to the
# repository, pgBackRest's log and lock folders, and the superuser's password
# for the commands that sign in (backup, check).
write_backup_config() {  # DIR PORT REPO
  local dir; dir="$(cluster_folder "$1")"
  local conf="$dir/pgbackrest"
  mkdir -p "$conf/log" "$conf/lock" "$3"
  (umask 077; printf '*:*:*:postgres:%s\n' "$(cat "$dir/superuser.pw")" > "$conf/pgpass")
  cat > "$conf/pgbackrest.conf" <<CONF
[global]
repo1-path=$3
repo1-retention-full=2
log-path=$conf/log
lock-path=$conf/lock
log-level-console=warn
log-level-file=info
compress-type=zst
start-fast=y
delta=y

[$BACKUP_STANZA]
pg1-path=$dir/data
pg1-port=$2
pg1-socket-path=$dir/run
pg1-user=postgres
CONF
  if [ "$(id -u)" -eq 0 ]; then chown -R postgres: "$conf" "$3"; fi
}
