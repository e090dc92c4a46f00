# Sourced by the console's shell tests: a TolvServer on the throwaway PostgreSQL (CORVANE_TEST_PG,
# as scripts/test exports it) in a database of its own, optionally wecom-sim, and the check helpers.
# Gives home, db, port, sql, start_sim (sets SIM), start_server [CONFIG-LINE...], check, same and
# failures; everything started is stopped and the database dropped at exit.
if [ -z "${CORVANE_TEST_PG:-}" ]; then
  case "${CI:-}" in true|1) echo "CORVANE_TEST_PG is not set"; exit 1 ;; esac
  echo "no PostgreSQL: run the tests through scripts/test"; exit 77
fi
field() { sed -n "s/.*\(^\|[[:space:]]\)$1=\([^[:space:]]*\).*/\2/p" <<<"$CORVANE_TEST_PG"; }
pghost=$(field host); pgport=$(field port); pguser=$(field user)
home=$(mktemp -d)
export CORVANE_HOME=$home/app
mkdir -p "$CORVANE_HOME" "$home/srv"
db=tolv_cli_$RANDOM$RANDOM
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
psql=$(ls /usr/lib/postgresql/*/bin/psql 2>/dev/null | sort -V | tail -n1)
sql() { PGCONNECT_TIMEOUT=10 "${psql:-psql}" -X -q -A -t -v ON_ERROR_STOP=1 "$CORVANE_TEST_PG dbname=$db" -c "$1"; }
server_pid=""
sim_pid=""
cleanup() {
  kill $server_pid $sim_pid 2>/dev/null; wait $server_pid $sim_pid 2>/dev/null
  PGCONNECT_TIMEOUT=10 "${psql:-psql}" -X -q "$CORVANE_TEST_PG" -c "drop database if exists $db" >/dev/null 2>&1
  rm -rf "$home"
}
trap cleanup EXIT

start_sim() { # SIM-BINARY DEPARTMENTS MEMBERS
  "$1" --port 0 --departments "$2" --members "$3" >"$home/sim.log" 2>&1 &
  sim_pid=$!
  for _ in $(seq 100); do grep -q "listening on" "$home/sim.log" 2>/dev/null && break; sleep 0.05; done
  SIM=$(sed -n 's/^wecom-sim listening on //p' "$home/sim.log")
}

start_server() { # SERVER-BINARY [CONFIG-LINE...]; ADMIN's password from $admin_password
  local server=$1
  shift
  printf '%s\r\n' '[ServerConfig]' "ServerName=${pghost:-127.0.0.1}" "ServerID=${pguser:-postgres}" 'ServerPWD=' \
    'DynamicServerPort=0' "ServerPort=${pgport:-5432}" "Database=$db" 'PicStorePath=Pictures' \
    'IOCPServerIP=127.0.0.1' "IOCPServerPort=$port" 'AllowSuperuser=1' 'LinkTls=0' "ConsoleRole=${db}_console" \
    "$@" >"$home/srv/Config.ini"
  TOLV_ADMIN_PASSWORD=${admin_password:-Adm1n-命令} "$server" --config "$home/srv/Config.ini" >"$home/srv/log" 2>&1 &
  server_pid=$!
  for _ in $(seq 1 300); do grep -q "TolvServer listening on" "$home/srv/log" && break; sleep 0.1; done
  grep -q "TolvServer listening on" "$home/srv/log" || { echo "TolvServer did not start"; cat "$home/srv/log"; exit 1; }
}

failures=0
check() { # DESCRIPTION EXPECTED-CODE command... (standard input from $home/in when it exists)
  local what=$1 code=$2
  shift 2
  local input=/dev/null
  [ -f "$home/in" ] && input=$home/in
  "$@" >"$home/out" 2>"$home/err" <"$input"
  local rc=$?
  rm -f "$home/in"
  if [ "$rc" -ne "$code" ]; then
    echo "FAIL: $what: exit $rc, expected $code"; cat "$home/out" "$home/err"; failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}
same() { # DESCRIPTION FILE EXPECTED
  if [ "$(cat "$2")" != "$3" ]; then
    echo "FAIL: $1:"; echo "--- got"; cat "$2"; echo "--- expected"; printf '%s\n' "$3"; failures=$((failures + 1))
  fi
}
