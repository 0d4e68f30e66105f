#!/usr/bin/env bash
# One command from a fresh Debian machine to the running client: installs the
# packages, builds, starts the local database with demo data and launches the
# client as the launcher would, signed in with the employee's own login.
# Usage: run-client.sh [EMP_NO [EMP_NAME]]
# (demo employees: 1001 관리자, administrator; 2001 김회계, clerk; 2003 박재무,
# finance approver)
set -euo pipefail
source "$(dirname "$0")/env.sh"
EMP_NO="${1:-1001}"; EMP_NAME="${2:-관리자}"
"$ROOT/scripts/setup-deps.sh"
"$ROOT/scripts/build.sh"
"$ROOT/scripts/db-start.sh"
export PGSERVICEFILE="$LOCAL_PG/pg_service.conf"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  log "No display found. Run it in a virtual one:  xvfb-run -s '-screen 0 1280x900x24' $0 $*"
  exit 1
fi
read -r LOGIN PASSWORD < <(demo_login "$ROOT/.pg" "$EMP_NO")
exec "$ROOT/scripts/launch.sh" "$APP_SERVICE" "$LOGIN" "$EMP_NO" "$EMP_NAME" "$PASSWORD"
