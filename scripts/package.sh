#!/usr/bin/env bash
# Builds the Debian packages tvacct-client and tvacct-server into
# build/packages from the binaries of the build folder (built first when
# they are missing or out of date; nothing else is rebuilt).
set -euo pipefail
source "$(dirname "$0")/env.sh"
[ -f "$BUILD_DIR/CMakeCache.txt" ] || cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$BUILD_DIR" --target tvacct tvpass -j "$(nproc)" >/dev/null
rm -f "$BUILD_DIR"/packages/tvacct-*.deb
(cd "$BUILD_DIR" && cpack --config CPackConfig.cmake > packages.log 2>&1) || { cat "$BUILD_DIR/packages.log" >&2; die "cpack failed"; }
ls "$BUILD_DIR"/packages/tvacct-*.deb
