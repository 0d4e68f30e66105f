#!/usr/bin/env bash
# Builds and runs every benchmark against a private database cluster started
# for the run; each prints its own figures.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$ROOT/scripts/build.sh" >/dev/null
# A cluster of their own, beside the tests' one: a test run may be going on.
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
"$ROOT/scripts/test-db.sh" start "$DIR" "$PORT"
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
  echo "== $(basename "$bench")"
  QT_QPA_PLATFORM=offscreen "$bench"
done
