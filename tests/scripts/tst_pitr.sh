#!/usr/bin/env bash
# Recovery to a moment: with WAL archiving on and a full backup taken, slip
# A is confirmed, the time is noted, slip B is confirmed; the cluster
# restored to the noted time has A confirmed and B not, its books agree
# with their lines, and it takes work again.
# Usage: tst_pitr.sh TEST_DIR TEST_PORT
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
TEST_DIR="$1"; TEST_PORT="$2"
source "$ROOT/tests/scripts/recovery_lib.sh"

work="$(mktemp -d)"
export TV_PG_HOME="$work/no-local-cluster" PGSERVICEFILE="$work/pg_service.conf"
PORT=$((TEST_PORT + 12))
cleanup() {
  "$ROOT/scripts/pg-cluster.sh" stop "$work/primary" 0 >/dev/null 2>&1 || true
  [ -L "$work/primary" ] && rm -rf "$(readlink -f "$work/primary")"
  rm -rf "$work"
}
trap cleanup EXIT

new_primary "$work" "$PORT"
"$ROOT/scripts/db-archive.sh" --dir "$work/primary" --port "$PORT" 2>/dev/null || fail "archiving did not start"
"$ROOT/scripts/db-backup.sh" --full --dir "$work/primary" 2>/dev/null || fail "no full backup"
DAY="$(book_day)"

slip_of() { [[ "$1" =~ SAVED\ R(.{8}) ]] && echo "${BASH_REMATCH[1]}"; }
A="$(slip_of "$(save_slip 1 310000 "$DAY")")" || fail "slip A not saved"
B="$(slip_of "$(save_slip 1 320000 "$DAY")")" || fail "slip B not saved"
[ "$(confirm_slip 1 "$A" "$DAY")" = CONFIRMED ] || fail "slip A not confirmed"
# The next whole second on the server's clock, once it has passed: A is
# before it, B after.
noted="$(owner_psql -c "SELECT to_char(date_trunc('second', clock_timestamp()) + interval '1 second', 'YYYY-MM-DD HH24:MI:SS')")"
until [ "$(owner_psql -c "SELECT clock_timestamp() > '$noted'::timestamptz + interval '0.2 second'")" = t ]; do sleep 0.1; done
[ "$(confirm_slip 1 "$B" "$DAY")" = CONFIRMED ] || fail "slip B not confirmed"

"$ROOT/scripts/db-restore.sh" --to "$noted" --dir "$work/primary" 2>"$work/restore.log" \
  || fail "the restore to $noted failed: $(tail -3 "$work/restore.log")"
confirmed_of() { owner_psql -c "SELECT CASE WHEN conf_date IS NULL THEN 'N' ELSE 'Y' END FROM vb010ms WHERE slip_no = '$1'"; }
[ "$(confirmed_of "$A")" = Y ] || fail "slip A, confirmed before $noted, is not confirmed after the restore"
[ "$(confirmed_of "$B")" = N ] || fail "slip B, confirmed after $noted, is $(confirmed_of "$B") after the restore"
[ -z "$(half_done_slips)" ] || fail "slips half confirmed after the restore"
[ "$(books_differences)" = 0 ] || fail "the books differ from their lines after the restore"
[ "$(confirm_slip 1 "$B" "$DAY")" = CONFIRMED ] || fail "the restored cluster does not take work"
echo "point in time: ok (restored to $noted)"
