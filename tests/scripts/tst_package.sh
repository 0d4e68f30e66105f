#!/usr/bin/env bash
# The packages as a company installs them: scripts/package.sh makes
# tvacct-client and tvacct-server from this build; tvacct-client installs
# with apt-get from its file, and the installed client, started by its
# launcher as an ordinary user (who may not write where it is installed),
# signs in to the test cluster offscreen and builds its menus.
# Usage: tst_package.sh BUILD_DIR TEST_DIR TEST_PORT
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
BUILD="$1"; TEST_DIR="$2"; TEST_PORT="$3"
source "$ROOT/scripts/env.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

BUILD_DIR="$BUILD" "$ROOT/scripts/package.sh" >/dev/null
client="$(ls "$BUILD"/packages/tvacct-client_*.deb)"
server="$(ls "$BUILD"/packages/tvacct-server_*.deb)"
contents="$(dpkg-deb -c "$client")"
for path in ./usr/lib/tvacct/tvacct ./usr/bin/tvpass ./usr/bin/tvacct-launch ./usr/share/applications/tvacct.desktop \
            ./usr/share/icons/hicolor/scalable/apps/tvacct.svg; do
  grep -q " $path\$" <<< "$contents" || fail "tvacct-client lacks $path"
done
depends="$(dpkg-deb -f "$client" Depends)"
for package in libqt6widgets6 libqt6sql6-psql qt6-translations-l10n fonts-nanum; do
  [[ "$depends" == *"$package"* ]] || fail "tvacct-client does not depend on $package: $depends"
done
contents="$(dpkg-deb -c "$server")"
for path in ./usr/bin/tvacct-server ./usr/share/tvacct-server/scripts/db-setup.sh \
            ./usr/share/tvacct-server/db/grants.sql ./usr/share/tvacct-server/db/procs/053_pk_v_journalize.sql; do
  grep -q " $path\$" <<< "$contents" || fail "tvacct-server lacks $path"
done
[ "$(id -u)" -eq 0 ] || { echo "packages: built; installing them needs root (skipped)"; exit 77; }

# One install at a time on this machine, whichever checkout tests.
exec 9>/var/lock/tvacct-package-test
flock 9
work="$(mktemp -d)"; chmod 755 "$work"
session=""
cleanup() {
  [ -z "$session" ] || kill -KILL -- "-$session" 2>/dev/null || true
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq -o DPkg::Lock::Timeout=300 tvacct-client >/dev/null 2>&1 || true
  PGPASSWORD="$(cat "$TEST_DIR/superuser.pw")" "$PG_BIN/psql" -X -q -h "$TEST_DIR/run" -p "$TEST_PORT" -U postgres \
    -d postgres -c "DROP DATABASE IF EXISTS tvt_package WITH (FORCE)" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=300 --reinstall "$client" \
  > "$work/apt.log" 2>&1 || fail "apt-get could not install $client: $(tail -5 "$work/apt.log")"

PGPASSWORD="$(cat "$TEST_DIR/superuser.pw")" "$PG_BIN/psql" -X -q -h "$TEST_DIR/run" -p "$TEST_PORT" -U postgres \
  -d postgres -c "CREATE DATABASE tvt_package OWNER $APP_OWNER TEMPLATE tvacct_template" >/dev/null
printf '[tvpackage]\nhost=%s\nport=%s\ndbname=tvt_package\n' "$(cluster_folder "$TEST_DIR")/run" "$TEST_PORT" \
  > "$work/pg_service.conf"
mkdir -p "$work/home"; chown -R postgres: "$work/home"
read -r login password < <(demo_login "$TEST_DIR" 1001)
setsid runuser -u postgres -- env -i HOME="$work/home" PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
  PGSERVICEFILE="$work/pg_service.conf" tvacct-launch tvpackage "$login" 1001 관리자 "$password" \
  > "$work/client.out" 2>&1 &
session=$!; disown
# The SQL log of the user's session shows the menus read after the sign-in.
log=""
for _ in $(seq 1 300); do
  log="$(ls "$work"/home/.local/share/tvacct/*.LOG 2>/dev/null | head -1 || true)"
  [ -n "$log" ] && grep -q 'ZA050MS' "$log" && break
  kill -0 "$session" 2>/dev/null || fail "the installed client ended: $(cat "$work/client.out")"
  sleep 0.2
done
[ -n "$log" ] && grep -q 'ZA050MS' "$log" || fail "the installed client did not build its menus: $(cat "$work/client.out")"
[ -f "$work/home/.local/share/tvacct/TVUpdate.ini" ] || fail "the launcher left no password for the client"
echo "packages: ok ($(basename "$client"), $(basename "$server"))"
