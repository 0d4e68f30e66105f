# Shared settings of the project scripts. Source it; do not run it.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PG_BIN="${PG_BIN:-/usr/lib/postgresql/15/bin}"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
APP_DB="${APP_DB:-tvacct}"
APP_SERVICE="${APP_SERVICE:-tvacct}"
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

log() { printf '[%s] %s\n' "$(basename "$0")" "$*" >&2; }
die() { log "$*"; exit 1; }

# The benchmarks' private cluster: its own folder and port, so that it never
# meets a test run's cluster.  Prints "DIR PORT" for a build folder.
bench_cluster() { printf '%s %s\n' "$1/benchpg" "${TV_BENCH_PG_PORT:-54439}"; }

# The libpq service file of the local database in DIR: its own service, then
# those of the databases restored beside it (DIR/services.conf).
write_service_file() {  # DIR PORT
  {
    printf '[%s]\nhost=%s\nport=%s\ndbname=%s\n' "$APP_SERVICE" "$1/run" "$2" "$APP_DB"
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
