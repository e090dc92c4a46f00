#!/usr/bin/env bash
# corvane-cli send killed with SIGKILL three times mid-run, then run to completion: every member
# has the message exactly once, except the few whose outcome is unknown (at most one per kill),
# which are neither sent again nor lost, and the members the directory shows disabled or not
# following, who get nothing; the history has one row per recipient marked sent.
set -uo pipefail
cli=$1
sim=$2
home=$(mktemp -d)
export CORVANE_HOME=$home
"$sim" --port 0 --departments 8 --members 1000 >"$home/sim.log" 2>&1 &
simpid=$!
trap 'kill $simpid 2>/dev/null; wait $simpid 2>/dev/null; rm -rf "$home"' EXIT
for _ in $(seq 100); do grep -q "listening on" "$home/sim.log" 2>/dev/null && break; sleep 0.05; done
SIM=$(sed -n 's/^wecom-sim listening on //p' "$home/sim.log")
export CORVANE_WECOM_API=$SIM
fail() { echo "FAIL: $*"; exit 1; }

echo sim-secret-0001 | "$cli" wecom set --corpid ww0123456789abcdef --agentid 1000002 >/dev/null 2>&1 || fail "wecom set"
"$cli" sync --pause 0 >/dev/null 2>&1 || fail "sync"
"$cli" project create 工资 >/dev/null 2>&1
users=$(seq -f 'user%05g' 1 1000)
# shellcheck disable=SC2086
"$cli" recipients add --project 工资 --user $users >/dev/null 2>&1 || fail "recipients add"
printf '%s 的工资单' '{收信人名称}' | "$cli" message create --project 工资 --kind text >/dev/null 2>&1 || fail "message"
# A round trip to WeCom: every send answers after 20 ms.
curl -s -X POST "$SIM/sim/script" -d '{"path":"/cgi-bin/message/send","times":1000000,"delay_ms":20}' >/dev/null

for kill in 1 2 3; do
  "$cli" send --project 工资 --pause-ms 0 >/dev/null 2>"$home/send$kill.err" &
  pid=$!
  sleep "$(awk -v s="$RANDOM" 'BEGIN { srand(s); printf "%.2f", 0.4 + rand() * 2.5 }')"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null
  echo "killed run $kill"
done
"$cli" send --project 工资 --pause-ms 0 >"$home/final.out" 2>"$home/final.err"
rc=$?
cat "$home/final.out"
# Members the directory shows disabled or not following fail, as they would in any run.
if grep -v '未关注或已被禁用' "$home/final.err" | grep -q '^FAILED'; then
  grep '^FAILED' "$home/final.err" | head -5
  fail "a recipient failed for another reason"
fi
[ "$rc" -le 1 ] || fail "the final run exited $rc"

sqlite3 -separator ' ' "$home/Data/WXData.db" "select FxUserId, Status from SendSMS" >"$home/status"
history=$(sqlite3 "$home/Data/WXData.db" "select count(*) from history")
python3 - "$SIM" "$home/status" "$history" <<'PY' || exit 1
import json, sys, urllib.request
sim, status_file, history = sys.argv[1], sys.argv[2], int(sys.argv[3])
status = dict(line.split() for line in open(status_file, encoding="utf-8"))
counts = {}
for user in status:
    with urllib.request.urlopen(f"{sim}/sim/inbox?userid={user}") as r:
        counts[user] = len(json.load(r))
sent = [u for u, s in status.items() if s == "1"]
unknown = [u for u, s in status.items() if s == "3"]
failed = [u for u, s in status.items() if s == "2"]
other = [u for u, s in status.items() if s not in ("1", "2", "3")]
problems = []
if other:
    problems.append(f"{len(other)} recipients neither sent nor unknown: {other[:5]}")
if len(unknown) > 3:
    problems.append(f"{len(unknown)} unknown outcomes after three kills")
problems += [f"{u} sent but has {counts[u]} messages" for u in sent if counts[u] != 1]
problems += [f"{u} unknown but has {counts[u]} messages" for u in unknown if counts[u] > 1]
problems += [f"{u} failed but has {counts[u]} messages" for u in failed if counts[u] != 0]
if history != len(sent):
    problems.append(f"{history} history rows for {len(sent)} sent recipients")
print(f"sent {len(sent)}, refused {len(failed)}, unknown {len(unknown)} ({sum(counts[u] for u in unknown)} of them delivered), history {history}")
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY
