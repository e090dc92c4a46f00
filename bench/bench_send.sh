#!/usr/bin/env bash
# The whole `corvane-cli send` process against the bare floor (bare_send.py), both against one
# wecom-sim: bench/bench_send.sh BUILD_DIR N DELAY_MS RUNS [batch]
# TEMPLATE_CHARS=N makes the template N characters long (peak memory against N recipients);
# MEMBERS=M gives the directory M members whatever N is.
# Prints farm-bench's figures for the engine (every run resets the recipients first) and the
# floor's own timings. With "batch" the engine sends identical copies in calls of 1,000.
set -euo pipefail
build=$1 n=$2 delay=$3 runs=$4 mode=${5:-single}
here=$(cd "$(dirname "$0")" && pwd)
cli=$build/src/cli/corvane-cli sim=$build/tools/wecom-sim/wecom-sim
home=$(mktemp -d)
export CORVANE_HOME=$home
# MEMBERS sets the directory's size apart from the recipients' count (the directory is held in
# memory to look recipients up, so a peak compared across N keeps it the same).
"$sim" --port 0 --departments 16 --members "${MEMBERS:-$n}" >"$home/sim.log" 2>&1 &
simpid=$!
trap 'kill $simpid 2>/dev/null; wait $simpid 2>/dev/null; rm -rf "$home"' EXIT
for _ in $(seq 200); do grep -q "listening on" "$home/sim.log" 2>/dev/null && break; sleep 0.05; done
SIM=$(sed -n 's/^wecom-sim listening on //p' "$home/sim.log")
export CORVANE_WECOM_API=$SIM
echo sim-secret-0001 | "$cli" wecom set --corpid ww0123456789abcdef --agentid 1000002 >/dev/null 2>&1
"$cli" sync --pause 0 >/dev/null 2>&1
"$cli" project create bench >/dev/null 2>&1
# shellcheck disable=SC2046
"$cli" recipients add --project bench --user $(seq -f 'user%05g' 1 "$n") >/dev/null 2>&1
# Every member is eligible: the fake's disabled and unfollowed members would only add failures.
sqlite3 "$home/Data/WXData.db" "update wx_userlist set status=1"
if [ "$mode" = batch ]; then text='本月工资已发放'; flags=; else text='{收信人名称} 的工资单'; flags=--no-batch; fi
printf '%s' "$text" | "$cli" message create --project bench --kind text >/dev/null 2>&1
# TEMPLATE_CHARS=40000: a long template (as the project view allows), for the peak memory of a
# run, which must not grow with N.
if [ -n "${TEMPLATE_CHARS:-}" ]; then
  python3 -c "import sys; print(\"update SendSMS_Content set ContentText='{收信人名称} \" + '工资明细' * (int(sys.argv[1]) // 4) + \"';\")" \
    "$TEMPLATE_CHARS" | sqlite3 "$home/Data/WXData.db"
fi
cat >"$home/engine.sh" <<SH
#!/bin/sh
sqlite3 "$home/Data/WXData.db" "update SendSMS set Status=0, Tag=1; delete from history"
curl -s -X POST "$SIM/sim/reset" >/dev/null
[ "$delay" -gt 0 ] && curl -s -X POST "$SIM/sim/script" -d '{"path":"/cgi-bin/message/send","times":100000000,"delay_ms":$delay}' >/dev/null
exec "$cli" send --project bench --pause-ms 0 $flags >>"$home/engine.out" 2>>"$home/engine.err"
SH
cat >"$home/bare.sh" <<SH
#!/bin/sh
curl -s -X POST "$SIM/sim/reset" >/dev/null
[ "$delay" -gt 0 ] && curl -s -X POST "$SIM/sim/script" -d '{"path":"/cgi-bin/message/send","times":100000000,"delay_ms":$delay}' >/dev/null
exec python3 "$here/bare_send.py" "$SIM" "$n" >>"$home/bare.out" 2>&1
SH
chmod +x "$home/engine.sh" "$home/bare.sh"
echo "== $n recipients, answers after $delay ms, $mode"
farm-bench -n "$runs" --warmup "${WARMUP:-1}" --timeout 3600 -- "$home/engine.sh"
tail -n 1 "$home/engine.out"
grep -c . "$home/engine.err" >/dev/null || true
if [ "$mode" != batch ]; then
  farm-bench -n "$runs" --warmup "${WARMUP:-1}" --timeout 3600 -- "$home/bare.sh" >/dev/null
  cat "$home/bare.out"
fi
