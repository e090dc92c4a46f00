#!/usr/bin/env bash
# TolvServer under many consoles: bench/bench_link.sh BUILD_DIR [CLIENTS] [REQUESTS] [kill|flood]
# Starts a throwaway PostgreSQL and TolvServer, then bench_link.py (a client of its own) with
# CLIENTS clients of REQUESTS requests each (default 32 x 300): requests/s and latency percentiles.
# With "kill" the server is killed (SIGKILL) in the middle of the run, started again, and every
# insert the client saw acknowledged is looked up in the database: none may be missing.
# With "flood" bench_login_flood.py runs instead, with the server's default connection limits:
# real logins while CLIENTS loopback addresses (8; 0 for none) x 8 connections guess passwords
# for REQUESTS seconds (30): bench/bench_link.sh BUILD_DIR 8 30 flood.
set -euo pipefail
build=$1 clients=${2:-32} requests=${3:-300} mode=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
server=$build/server/TolvServer
pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n1)
work=$(mktemp -d)
as_pg() { if [ "$(id -u)" -eq 0 ]; then su postgres -s /bin/sh -c "$1"; else sh -c "$1"; fi; }
[ "$(id -u)" -eq 0 ] && chown postgres:postgres "$work"
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
pgport=$(free_port) port=$(free_port)
serverpid=
cleanup() {
  [ -n "$serverpid" ] && kill "$serverpid" 2>/dev/null && wait "$serverpid" 2>/dev/null
  as_pg "'$pgbin/pg_ctl' -D '$work/data' -m fast stop" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
as_pg "'$pgbin/initdb' -D '$work/data' -U postgres --auth=trust -E UTF8 --locale=C.UTF-8" >/dev/null
as_pg "'$pgbin/pg_ctl' -D '$work/data' -l '$work/pg.log' -o '-p $pgport -k $work -c listen_addresses=127.0.0.1' -w -t 30 start" >/dev/null
mkdir -p "$work/server"
cat >"$work/server/Config.ini" <<INI
[ServerConfig]
ServerName=127.0.0.1
ServerID=postgres
DynamicServerPort=0
ServerPort=$pgport
Database=benchlink
IOCPServerIP=127.0.0.1
IOCPServerPort=$port
AllowSuperuser=1
LinkTls=0
MaxConnections=64
INI
# The load of many consoles comes from one address; a crowd of guessers meets the default limit.
[ "$mode" = flood ] || echo "MaxConnectionsPerAddress=64" >>"$work/server/Config.ini"
start_server() {
  TOLV_ADMIN_PASSWORD=bench-pw "$server" --config "$work/server/Config.ini" >>"$work/server.out" 2>&1 &
  serverpid=$!
  for _ in $(seq 300); do grep -q "listening on" "$work/server.out" 2>/dev/null && return; sleep 0.05; done
  cat "$work/server.out" >&2
  exit 1
}
start_server
grep "database connections" "$work/server.out" || true
if [ "$mode" = kill ]; then
  python3 "$here/bench_link.py" 127.0.0.1 "$port" admin bench-pw "$clients" "$requests" "$work/acked" \
    >"$work/client.out" 2>&1 &
  client=$!
  for _ in $(seq 1200); do grep -q "requests start" "$work/client.out" && break; sleep 0.1; done
  sleep 4
  kill -9 "$serverpid"
  wait "$serverpid" 2>/dev/null || true
  serverpid=
  wait "$client" || true
  grep -v "^  error" "$work/client.out"
  start_server
  acked=$(wc -l <"$work/acked")
  missing=$(psql -h 127.0.0.1 -p "$pgport" -U postgres -d benchlink -qAtc \
    "create temp table acked(remark text); copy acked from '$work/acked';
     select count(*) from acked a where not exists (select 1 from dbo.systemlogs s where s.remark = a.remark)")
  echo "server killed mid-run: $acked inserts acknowledged, $missing of them missing"
elif [ "$mode" = flood ]; then
  python3 "$here/bench_login_flood.py" 127.0.0.1 "$port" admin bench-pw "${3:-30}" "${2:-8}"
else
  python3 "$here/bench_link.py" 127.0.0.1 "$port" admin bench-pw "$clients" "$requests"
fi
