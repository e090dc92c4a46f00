#!/usr/bin/env bash
# corvane-cli send stopped from outside, against wecom-sim run as its own process: SIGTERM and
# Ctrl-C stop it as the window's stop does (summary, run closed, what never left stays pending,
# exit 143/130), and a run killed with SIGKILL is closed by the next `runs` with the counts of its
# rows.
set -uo pipefail
cli=$1
sim=$2
home=$(mktemp -d)
export CORVANE_HOME=$home
failures=0
"$sim" --port 0 --departments 4 --members 60 >"$home/sim.log" 2>&1 &
simpid=$!
trap 'kill $simpid 2>/dev/null; wait $simpid 2>/dev/null; rm -rf "$home"' EXIT
for _ in $(seq 100); do grep -q "listening on" "$home/sim.log" 2>/dev/null && break; sleep 0.05; done
SIM=$(sed -n 's/^wecom-sim listening on //p' "$home/sim.log")
export CORVANE_WECOM_API=$SIM
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
db=$home/Data/WXData.db
sql() { sqlite3 -separator ' ' "$db" "$1"; }
inbox_total() { # the number of deliveries to the members named on standard input
  local n=0 u
  while read -r u; do n=$((n + $(curl -s "$SIM/sim/inbox?userid=$u" | grep -o '"msgtype"' | wc -l))); done
  echo "$n"
}
# The run's record against its rows and against what wecom-sim delivered.
check_run() { # WHAT RUN-ID
  local what=$1 run=$2 line ended sent failed unknown history delivered
  line=$("$cli" runs list | awk -F'\t' -v id="$run" '$1 == id')
  ended=$(echo "$line" | cut -f5)
  sent=$(echo "$line" | cut -f6)
  failed=$(echo "$line" | cut -f7)
  unknown=$(echo "$line" | cut -f8)
  history=$(sql "select count(*) from History where RunId=$run")
  delivered=$(sql "select FxUserId from SendSMS where Status in (1,3)" | inbox_total)
  echo "$what: run $run ended '$ended', sent $sent, failed $failed, unknown $unknown; history $history, delivered $delivered"
  [ -n "$ended" ] || fail "$what: the run has no end"
  [ "$sent" = "$history" ] || fail "$what: sent $sent, but $history history rows"
  [ "$sent" -gt 0 ] || fail "$what: nothing was sent before the stop"
  # Nobody got it twice, nobody counted sent without it.
  [ "$delivered" -ge "$sent" ] && [ "$delivered" -le $((sent + unknown)) ] ||
    fail "$what: $delivered delivered for $sent sent and $unknown unknown"
  [ "$(sql "select count(*) from SendSMS where Status=3 and Tag<>0")" -eq 0 ] ||
    fail "$what: a recipient is still marked in flight"
}

echo sim-secret-0001 | "$cli" wecom set --corpid ww0123456789abcdef --agentid 1000002 >/dev/null 2>&1
"$cli" sync --pause 0 >/dev/null 2>&1 || { echo "FAIL: sync"; exit 1; }
"$cli" project create 通知 >/dev/null 2>&1
# Active members only (wecom-sim makes its last two inactive).
users=$(seq -f 'user%05g' 1 58)
# shellcheck disable=SC2086
"$cli" recipients add --project 通知 --user $users >/dev/null 2>&1 || { echo "FAIL: recipients add"; exit 1; }
printf '本周五开会' | "$cli" message create --project 通知 --kind text >/dev/null 2>&1
curl -s -X POST "$SIM/sim/script" -d '{"path":"/cgi-bin/message/send","times":1000000,"delay_ms":150}' >/dev/null

# SIGTERM in the middle: the request out completes, the rest stays pending, exit 143.
"$cli" send --project 通知 --no-batch --pause-ms 0 >"$home/out" 2>"$home/err" &
pid=$!
sleep 2
start=$(date +%s%N)
kill -TERM "$pid"
wait "$pid"
rc=$?
took=$((($(date +%s%N) - start) / 1000000))
echo "SIGTERM: exit $rc after ${took} ms: $(cat "$home/out")"
[ "$rc" -eq 143 ] || fail "SIGTERM: exit $rc, expected 143"
grep -Eq '^sent [0-9]+, failed 0, skipped 0$' "$home/out" || fail "SIGTERM: no summary"
grep -q 'stay pending' "$home/err" || fail "SIGTERM: the recipients left are not named"
[ "$(sed -n 's/^sent \([0-9]*\),.*/\1/p' "$home/out")" = "$(sql "select count(*) from History where RunId=1")" ] ||
  fail "SIGTERM: the summary is not what the rows say"
check_run "SIGTERM" 1
left=$(sql "select count(*) from SendSMS where Status=0 and Tag=1")
[ "$left" -gt 0 ] || fail "SIGTERM: nothing left pending"

# Ctrl-C while the recipient waits out a back-off: it never left, so it goes back to pending.
curl -s -X POST "$SIM/sim/reset" >/dev/null
curl -s -X POST "$SIM/sim/script" -d '{"path":"/cgi-bin/message/send","times":1000000,"errcode":45009}' >/dev/null
"$cli" send --project 通知 --no-batch --pause-ms 0 >"$home/out" 2>"$home/err" &
pid=$!
sleep 1.5
kill -INT "$pid"
wait "$pid"
rc=$?
echo "SIGINT in a back-off: exit $rc: $(cat "$home/out")"
[ "$rc" -eq 130 ] || fail "SIGINT: exit $rc, expected 130"
grep -Eq '^sent 0, failed 0, skipped 0$' "$home/out" || fail "SIGINT: summary"
[ "$(sql "select count(*) from SendSMS where Status=0 and Tag=1")" -eq "$left" ] ||
  fail "SIGINT: the recipient in the back-off did not go back to pending"
line=$("$cli" runs list | awk -F'\t' '$1 == 2')
[ -n "$(echo "$line" | cut -f5)" ] || fail "SIGINT: the run has no end"

# SIGKILL: nothing of the process runs; the next `runs` closes the run from its rows.
curl -s -X POST "$SIM/sim/reset" >/dev/null
curl -s -X POST "$SIM/sim/script" -d '{"path":"/cgi-bin/message/send","times":1000000,"delay_ms":150}' >/dev/null
"$cli" send --project 通知 --no-batch --pause-ms 0 >/dev/null 2>&1 &
pid=$!
sleep 2
kill -KILL "$pid"
wait "$pid" 2>/dev/null
[ -z "$(sql "select Ended from SendRun where Uniqid=3")" ] || fail "SIGKILL: the run ended by itself"
check_run "SIGKILL" 3
[ "$(sql "select count(*) from SendRunOutcome where RunId=3 and Status=3")" -le 1 ] ||
  fail "SIGKILL: more than one unknown outcome"

[ "$failures" -eq 0 ] && echo "all passed" || echo "$failures failed"
exit $((failures > 0))
