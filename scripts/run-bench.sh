#!/usr/bin/env bash
# Builds and runs the benchmarks against a private database cluster started
# for the run; each prints its own figures beside its target or floor.
# Usage: run-bench.sh [--fast] [NAME…]
#   The cluster keeps the server's durable defaults (fsync,
#   synchronous_commit, full_page_writes on), as a real server does: the
#   targets hold for it. --fast turns the three off; every bench then labels
#   its figures as such. NAMEs (bench_engine, …) run only those benchmarks.
set -euo pipefail
source "$(dirname "$0")/env.sh"
fast=0
names=()
for arg in "$@"; do
  case "$arg" in
    --fast) fast=1 ;;
    -*) die "unknown option $arg (usage: run-bench.sh [--fast] [NAME…])" ;;
    *) names+=("$arg") ;;
  esac
done
"$ROOT/scripts/build.sh" >/dev/null
# A cluster of their own, beside the tests' one: a test run may be going on.
# It also listens on loopback, where the many-desks benchmark connects.
read -r DIR PORT < <(bench_cluster "$BUILD_DIR")
PG_FAST="$fast" PG_LOOPBACK=1 "$ROOT/scripts/test-db.sh" start "$DIR" "$PORT"
trap '"$ROOT/scripts/test-db.sh" stop "$DIR" "$PORT"' EXIT
export TV_PG_DIR="$DIR" TV_PG_PORT="$PORT"
for bench in "$BUILD_DIR"/bench/bench_*; do
  [ -f "$bench" ] && [ -x "$bench" ] || continue
  name="$(basename "$bench")"
  if [ "${#names[@]}" -gt 0 ] && [[ ! " ${names[*]} " =~ " $name " ]]; then
    continue
  fi
  echo "== $name"
  QT_QPA_PLATFORM=offscreen "$bench"
done
