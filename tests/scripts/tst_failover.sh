#!/usr/bin/env bash
# A primary with a synchronous standby; two desks save and confirm slips
# while the primary is killed (SIGKILL, server and sessions at once) and the
# standby is promoted. The desks reconnect through the service that names
# both servers and finish their work. On the new primary every save and
# confirmation a desk was told of is there, no slip is half written or half
# confirmed, and the books agree with their lines.
# Usage: tst_failover.sh TEST_DIR TEST_PORT [SLIPS_PER_DESK]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
TEST_DIR="$1"; TEST_PORT="$2"; SLIPS="${3:-16}"
source "$ROOT/tests/scripts/recovery_lib.sh"

work="$(mktemp -d)"
export TV_PG_HOME="$work/no-local-cluster" PGSERVICEFILE="$work/pg_service.conf"
PRIMARY_PORT=$((TEST_PORT + 10)); STANDBY_PORT=$((TEST_PORT + 11))
desks=()
cleanup() {
  for pid in "${desks[@]}"; do kill "$pid" 2>/dev/null || true; done
  for d in primary standby; do
    "$ROOT/scripts/pg-cluster.sh" stop "$work/$d" 0 >/dev/null 2>&1 || true
    [ -L "$work/$d" ] && rm -rf "$(readlink -f "$work/$d")"
  done
  rm -rf "$work"
}
trap cleanup EXIT

new_primary "$work" "$PRIMARY_PORT"
"$ROOT/scripts/db-standby.sh" "$work/standby" "$STANDBY_PORT" --primary-dir "$work/primary" \
  --primary-port "$PRIMARY_PORT" --service-file "$PGSERVICEFILE" >/dev/null 2>&1 \
  || fail "no synchronous standby"
grep -q 'target_session_attrs=read-write' "$PGSERVICEFILE" || fail "the service does not ask for the server taking writes"
DAY="$(book_day)"

# One desk: save a slip, confirm it, again. A call that gets no answer is
# made again once a server takes writes; a confirmation that went through
# unanswered is refused the second time as confirmed already.
desk() {  # NUMBER LOG
  local n="$1" log="$2" i out slip amount
  for ((i = 1; i <= SLIPS; i++)); do
    amount=$(( (n * 1000 + i) * 100 ))
    slip=""
    while [ -z "$slip" ]; do
      if out="$(save_slip "$n" "$amount" "$DAY" 2>/dev/null)"; then
        [[ "$out" =~ SAVED\ R(.{8}) ]] || { echo "refused: $out" >> "$log"; return 1; }
        slip="${BASH_REMATCH[1]}"
        echo "saved $slip $amount" >> "$log"
      else
        echo "unanswered save $amount" >> "$log"; sleep 0.2
      fi
    done
    while :; do
      if out="$(confirm_slip "$n" "$slip" "$DAY" 2>/dev/null)"; then
        if [ "$out" = CONFIRMED ]; then echo "confirmed $slip" >> "$log"; break; fi
        if grep -q "^unanswered confirmation $slip" "$log"; then echo "found $slip (refused as $out)" >> "$log"; break; fi
        echo "refused: $out" >> "$log"; return 1
      else
        echo "unanswered confirmation $slip" >> "$log"; sleep 0.2
      fi
    done
  done
  echo done >> "$log"
}

for n in 1 2; do
  : > "$work/desk$n.log"
  desk "$n" "$work/desk$n.log" &
  desks+=($!)
done

# The primary dies while both desks are at work.
for _ in $(seq 1 600); do
  [ "$(cat "$work"/desk*.log | grep -c '^confirmed')" -ge 6 ] && break
  sleep 0.1
done
data="$(cluster_folder "$work/primary")/data"
postmaster="$(head -1 "$data/postmaster.pid")"
sessions=()
for stat in /proc/[0-9]*/stat; do
  line="$(cat "$stat" 2>/dev/null)" || continue
  read -r _ parent _ <<< "${line##*) }"
  [ "$parent" = "$postmaster" ] && sessions+=("$(basename "$(dirname "$stat")")")
done
kill -KILL "$postmaster" "${sessions[@]}" 2>/dev/null || true
before=$(cat "$work"/desk*.log | grep -c '^confirmed')
[ "$before" -lt $((2 * SLIPS)) ] || fail "the desks had finished before the primary died"

sleep 1
"$ROOT/scripts/db-promote.sh" "$work/standby" "$STANDBY_PORT" >/dev/null 2>&1 || fail "the standby was not promoted"
for pid in "${desks[@]}"; do wait "$pid" || fail "a desk stopped: $(tail -3 "$work"/desk*.log)"; done
desks=()
grep -q '^unanswered' "$work"/desk*.log || fail "no desk was cut off by the primary's death"

# Everything a desk was told of is on the new primary, whole.
saved=0; confirmed=0
for log in "$work"/desk*.log; do
  [ "$(tail -1 "$log")" = done ] || fail "$log did not finish"
  while read -r what slip amount; do
    case "$what" in
      saved)
        [ "$(owner_psql -c "SELECT total_d_amt = $amount AND total_c_amt = $amount FROM vb010ms
                            WHERE slip_no = '$slip' AND slip_del_yn = 'N'")" = t ] || fail "saved slip $slip is missing"
        saved=$((saved + 1)) ;;
      confirmed|found)
        [ "$(owner_psql -c "SELECT conf_date IS NOT NULL FROM vb010ms WHERE slip_no = '$slip'")" = t ] \
          || fail "confirmed slip $slip is not confirmed"
        confirmed=$((confirmed + 1)) ;;
    esac
  done < "$log"
done
[ -z "$(half_done_slips)" ] || fail "slips half written or half confirmed: $(half_done_slips | tr '\n' ' ')"
[ "$(books_differences)" = 0 ] || fail "the books differ from their lines"
echo "failover: ok ($saved saves and $confirmed confirmations acknowledged, $before of them before the primary died)"
