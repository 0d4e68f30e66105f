#!/usr/bin/env bash
# Builds and runs the benchmarks against private database clusters started
# for the run; each prints its own figures beside its target or floor.
#
#   scripts/run-bench.sh [--fast] [NAME…]  the benchmarks (NAMEs, e.g.
#                                          bench_engine, run only those)
#   scripts/run-bench.sh --fuzz [SECONDS]  instead, the spreadsheet importers'
#                                          fuzz targets, SECONDS each (600)
#
# The clusters keep the server's durable defaults (fsync, synchronous_commit,
# full_page_writes on), as a real server does: the targets hold for them.
# --fast turns the three off; every bench then labels its figures as such.
# Beside the benchmarks' cluster runs a durable one with a synchronous
# standby, on which the engine benchmark counts what the standby costs.
#
# The fuzz targets (libFuzzer, AddressSanitizer, UBSan; bench/fuzz) build with
# clang in a folder of their own (build-fuzz) and start from the seed files in
# bench/fuzz/corpus; what they find is left in build-fuzz/findings-KIND.
set -euo pipefail
source "$(dirname "$0")/env.sh"

if [ "${1:-}" = "--fuzz" ]; then
  SECONDS_EACH="${2:-600}"
  "$ROOT/scripts/setup-deps.sh" --fuzz
  FUZZ_DIR="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTV_FUZZ=ON >/dev/null
  cmake --build "$FUZZ_DIR" -j "$(nproc)"
  status=0
  for kind in xlsx xls; do
    corpus="$FUZZ_DIR/corpus-$kind" findings="$FUZZ_DIR/findings-$kind"
    mkdir -p "$corpus" "$findings"
    cp -n "$ROOT/bench/fuzz/corpus/$kind/"* "$corpus/"
    echo "== fuzz_$kind: $SECONDS_EACH s"
    if (cd "$findings" && "$FUZZ_DIR/bench/fuzz/fuzz_$kind" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 \
          -timeout=30 -print_final_stats=1 "$corpus" > "$FUZZ_DIR/fuzz-$kind.log" 2>&1); then
      grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' "$FUZZ_DIR/fuzz-$kind.log"
      echo "fuzz_$kind: clean"
    else
      tail -n 40 "$FUZZ_DIR/fuzz-$kind.log"
      echo "fuzz_$kind: FINDING (see $findings and $FUZZ_DIR/fuzz-$kind.log)"
      status=1
    fi
  done
  exit $status
fi

fast=0
names=()
for arg in "$@"; do
  case "$arg" in
    --fast) fast=1 ;;
    -*) die "unknown option $arg (usage: run-bench.sh [--fast] [NAME…] | --fuzz [SECONDS])" ;;
    *) names+=("$arg") ;;
  esac
done
"$ROOT/scripts/build.sh" >/dev/null
# A cluster of their own, beside the tests' one: a test run may be going on.
# It also listens on loopback, where the many-desks benchmark connects.
read -r DIR PORT < <(bench_cluster "$BUILD_DIR")
# And a durable one with a synchronous standby, for what the standby costs.
SYNC_DIR="$DIR-durable"; SYNC_PORT=$((PORT + 1)); STANDBY_DIR="$DIR-standby"; STANDBY_PORT=$((PORT + 2))
stop_all() {
  "$ROOT/scripts/test-db.sh" stop "$DIR" "$PORT"
  # Left waiting for a standby that is gone, its next start would hold
  # every commit.
  cluster_psql "$SYNC_DIR" "$SYNC_PORT" -d postgres -c "ALTER SYSTEM RESET synchronous_standby_names" \
    -c "SELECT pg_reload_conf()" >/dev/null 2>&1 || true
  "$ROOT/scripts/pg-cluster.sh" stop "$STANDBY_DIR" "$STANDBY_PORT" || true
  "$ROOT/scripts/pg-cluster.sh" stop "$SYNC_DIR" "$SYNC_PORT" || true
}
trap stop_all EXIT
PG_FAST="$fast" PG_LOOPBACK=1 "$ROOT/scripts/test-db.sh" start "$DIR" "$PORT"
PG_FAST=0 "$ROOT/scripts/pg-cluster.sh" start "$SYNC_DIR" "$SYNC_PORT"
cluster_psql "$SYNC_DIR" "$SYNC_PORT" -d postgres -c "ALTER SYSTEM RESET synchronous_standby_names" \
  -c "SELECT pg_reload_conf()" >/dev/null
PG_FAST=0 "$ROOT/scripts/test-db.sh" start "$SYNC_DIR" "$SYNC_PORT"
"$ROOT/scripts/pg-cluster.sh" stop "$STANDBY_DIR" "$STANDBY_PORT"
rm -rf "$(cluster_folder "$STANDBY_DIR")" "$STANDBY_DIR"
"$ROOT/scripts/db-standby.sh" "$STANDBY_DIR" "$STANDBY_PORT" --primary-dir "$SYNC_DIR" --primary-port "$SYNC_PORT" >/dev/null
export TV_PG_DIR="$DIR" TV_PG_PORT="$PORT" TV_BENCH_STANDBY_DIR="$(cluster_folder "$SYNC_DIR")" TV_BENCH_STANDBY_PORT="$SYNC_PORT"
for bench in "$BUILD_DIR"/bench/bench_*; do
  [ -f "$bench" ] && [ -x "$bench" ] || continue
  name="$(basename "$bench")"
  if [ "${#names[@]}" -gt 0 ] && [[ ! " ${names[*]} " =~ " $name " ]]; then
    continue
  fi
  echo "== $name"
  QT_QPA_PLATFORM=offscreen "$bench"
done
