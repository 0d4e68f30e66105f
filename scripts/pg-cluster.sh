#!/usr/bin/env bash
# Runs a private PostgreSQL 15 cluster in a folder of its own, reachable
# through a Unix socket.  Usage: pg-cluster.sh start|stop|status|folder DIR [PORT]
# Started as root, the server runs as the unprivileged "postgres" user.
# "folder" only makes DIR ready for a cluster's files (a standby's copy).
# A server that workstations reach over the network is made with PG_LISTEN
# (the addresses to listen on, e.g. '*') and PG_ALLOW (the network that may
# sign in, default: the server's own subnets) when it is first started.
# The server keeps its durable defaults (fsync, synchronous_commit,
# full_page_writes on), as a real server does; PG_FAST=1 turns the three off
# for throw-away clusters (the tests'). A running server started the other
# way is restarted. PG_LOOPBACK=1 also listens on 127.0.0.1.
set -euo pipefail
source "$(dirname "$0")/env.sh"
action="${1:?start|stop|status|folder}"; DIR="${2:?cluster folder}"; PORT="${3:-}"
[ "$action" = folder ] || [ -n "$PORT" ] || die "usage: pg-cluster.sh $action DIR PORT"

# Started as root, the server runs as "postgres", which may not be able to
# enter the checkout (a clone under root's home or any folder of mode 700).
# The cluster then lives in a folder of its own under /var/tmp and DIR
# becomes a link to it, so callers keep using DIR for the socket and files.
if [ "$(id -u)" -eq 0 ] && { [ "$action" = start ] || [ "$action" = folder ]; } && [ ! -L "$DIR" ] && [ ! -f "$DIR/data/PG_VERSION" ]; then
  mkdir -p "$(dirname "$DIR")"
  parent="$(cd "$(dirname "$DIR")" && pwd)"
  if ! runuser -u postgres -- test -x "$parent" 2>/dev/null; then
    real="/var/tmp/tvacct-pg/$(printf '%s' "$parent/$(basename "$DIR")" | sha1sum | cut -c1-16)"
    mkdir -p "$real"; chmod 755 /var/tmp/tvacct-pg "$real"
    rm -rf "$DIR"; ln -s "$real" "$DIR"
  fi
fi
[ -L "$DIR" ] && DIR="$(readlink -f "$DIR")"
DATA="$DIR/data"; SOCK="$DIR/run"; SUPERPW="$DIR/superuser.pw"

prepare_folder() {
  mkdir -p "$DIR" "$SOCK"
  if [ "$(id -u)" -eq 0 ]; then
    id postgres >/dev/null 2>&1 || die "the postgres system user is missing (install postgresql-15)"
    chown postgres: "$DIR" "$SOCK"
    runuser -u postgres -- test -w "$DIR" || die "$DIR is not reachable by the postgres user"
  fi
}

case "$action" in
  folder)
    prepare_folder
    ;;
  start)
    prepare_folder
    if [ ! -f "$DATA/PG_VERSION" ]; then
      [ -f "$SUPERPW" ] || (umask 077; head -c 18 /dev/urandom | base64 | tr -d '/+=' > "$SUPERPW")
      [ "$(id -u)" -eq 0 ] && chown postgres: "$SUPERPW"
      as_owner "$PG_BIN/initdb" -D "$DATA" -U postgres --pwfile="$SUPERPW" -E UTF8 \
        --locale=C.UTF-8 --auth=scram-sha-256 >/dev/null
      {
        echo "listen_addresses = '${PG_LISTEN:-}'"
        echo "unix_socket_directories = '$SOCK'"
        echo "port = $PORT"
        echo "max_connections = 60"
        echo "datestyle = 'iso, ymd'"
        echo "timezone = 'Asia/Seoul'"
      } | as_owner tee -a "$DATA/postgresql.conf" >/dev/null
      if [ -n "${PG_LISTEN:-}" ]; then
        printf 'host all all %s scram-sha-256\nhost replication all %s scram-sha-256\n' \
          "${PG_ALLOW:-samenet}" "${PG_ALLOW:-samenet}" | as_owner tee -a "$DATA/pg_hba.conf" >/dev/null
      fi
    fi
    # Given on the command line, the settings override whatever an older
    # set-up wrote into postgresql.conf.
    if [ "${PG_FAST:-0}" = 1 ]; then
      mode="fast"; opts="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    else
      mode="durable"; opts="-c fsync=on -c synchronous_commit=on -c full_page_writes=on"
    fi
    if [ "${PG_LOOPBACK:-0}" = 1 ]; then
      mode="$mode loopback"; opts="$opts -c listen_addresses=127.0.0.1"
    fi
    if as_owner "$PG_BIN/pg_ctl" -D "$DATA" status >/dev/null 2>&1 \
       && [ "$(cat "$DIR/mode" 2>/dev/null)" != "$mode" ]; then
      as_owner "$PG_BIN/pg_ctl" -D "$DATA" -m fast -w stop >/dev/null
    fi
    if ! as_owner "$PG_BIN/pg_ctl" -D "$DATA" status >/dev/null 2>&1; then
      as_owner "$PG_BIN/pg_ctl" -D "$DATA" -l "$DIR/server.log" -o "$opts" -w -t 60 start >/dev/null \
        || { tail -20 "$DIR/server.log" >&2; die "the database server did not start"; }
      printf '%s\n' "$mode" | as_owner tee "$DIR/mode" >/dev/null
    fi
    ;;
  stop)
    if [ -f "$DATA/PG_VERSION" ] && as_owner "$PG_BIN/pg_ctl" -D "$DATA" status >/dev/null 2>&1; then
      as_owner "$PG_BIN/pg_ctl" -D "$DATA" -m fast -w stop >/dev/null
    fi
    ;;
  status)
    as_owner "$PG_BIN/pg_ctl" -D "$DATA" status
    ;;
  *) die "unknown action $action" ;;
esac
