#!/usr/bin/env bash
# Makes a standby (db-standby.sh) the primary: it stops following and takes
# writes; the workstations' "다시 연결" finds it through their service.
#   Usage: db-promote.sh DIR PORT
# Only when the old primary is dead or stopped: two primaries would take
# different writes. Never start the old one again as it is; make it a
# standby of the new primary (move its folder away, then db-standby.sh with
# --primary-dir/--primary-host naming the new one).
set -euo pipefail
source "$(dirname "$0")/env.sh"
[ $# -eq 2 ] || die "usage: db-promote.sh DIR PORT"
DIR="$(cluster_folder "$1")"; PORT="$2"
[ -f "$DIR/data/standby.signal" ] || die "$DIR is not a standby"
as_owner "$PG_BIN/pg_ctl" -D "$DIR/data" -w -t 60 promote >/dev/null
[ "$(cluster_psql "$DIR" "$PORT" -d postgres -tAc "SELECT pg_is_in_recovery()")" = f ] || die "the promotion did not finish; see $DIR/server.log"
# It has no standby of its own yet: commits must not wait for one.
cluster_psql "$DIR" "$PORT" -d postgres -c "ALTER SYSTEM SET synchronous_standby_names = ''" -c "SELECT pg_reload_conf()" >/dev/null
log "$DIR (port $PORT) is the primary now"
