#!/usr/bin/env bash
# corvane-cli send against wecom-sim run as its own process; what arrived is read back from /sim/.
set -uo pipefail
cli=$1
sim=$2
home=$(mktemp -d)
export CORVANE_HOME=$home
failures=0
"$sim" --port 0 --departments 4 --members 10 >"$home/sim.log" 2>&1 &
simpid=$!
trap 'kill $simpid 2>/dev/null; wait $simpid 2>/dev/null; rm -rf "$home"' EXIT
for _ in $(seq 100); do grep -q "listening on" "$home/sim.log" 2>/dev/null && break; sleep 0.05; done
SIM=$(sed -n 's/^wecom-sim listening on //p' "$home/sim.log")
export CORVANE_WECOM_API=$SIM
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
expect() { # DESCRIPTION FILE EXTENDED-REGEX
  grep -Eq "$3" "$2" || { echo "FAIL: $1"; cat "$2"; failures=$((failures + 1)); }
}
inbox() { curl -s "$SIM/sim/inbox?userid=$1"; }

echo sim-secret-0001 | "$cli" wecom set --corpid ww0123456789abcdef --agentid 1000002 >/dev/null 2>&1
"$cli" sync --pause 0 >/dev/null 2>&1 || { echo "FAIL: sync"; exit 1; }
"$cli" project create 通知 >/dev/null 2>&1
check "recipients add" 0 "$cli" recipients add --project 通知 --user user00001 user00002 user00003
printf '%s您好：\n会议改到 "三楼" 301\\A 室 😀' '{收信人名称}' >"$home/in"
check "message create" 0 "$cli" message create --project 通知 --kind text

check "dry run" 0 "$cli" send --project 通知 --dry-run
expect "dry run prints each copy" "$home/out" '^== .* \(user00002\)$'
[ "$(curl -s "$SIM/sim/requests?path=/cgi-bin/message/send")" = "[]" ] || { echo "FAIL: dry run sent"; failures=$((failures + 1)); }

# The second send is refused once: that recipient fails, the others go on.
curl -s -X POST "$SIM/sim/script" -d '{"path":"/cgi-bin/message/send","times":0}' >/dev/null
curl -s -X POST "$SIM/sim/script" -d '{"path":"/cgi-bin/message/send","times":1}' >/dev/null
curl -s -X POST "$SIM/sim/script" -d '{"path":"/cgi-bin/message/send","times":1,"errcode":82001}' >/dev/null
check "a send with one failure" 1 "$cli" send --project 通知
expect "summary" "$home/out" '^sent 2, failed 1, skipped 0$'
expect "the failure names the recipient, id and reason" "$home/err" '^FAILED  .* \(user00002\): .*未关注'
expect "progress per recipient" "$home/err" '^sent    .* \(user00001\)$'
n1=$(inbox user00001 | grep -o '"msgtype"' | wc -l)
[ "$n1" -eq 1 ] || { echo "FAIL: user00001 has $n1 messages"; failures=$((failures + 1)); }
[ "$(inbox user00002)" = "[]" ] || { echo "FAIL: user00002 got a message"; failures=$((failures + 1)); }
inbox user00003 | grep -q '会议改到 “三楼“ 301\\\\A 室 😀' \
  || { echo "FAIL: content not exact"; inbox user00003; failures=$((failures + 1)); }
check "recipients list" 0 "$cli" recipients list --project 通知 --csv
expect "the failed one stays pending and checked" "$home/out" '^发送失败,.*,user00002,1,'

check "the next run sends the failed one" 0 "$cli" send --project 通知
expect "summary of the rerun" "$home/out" '^sent 1, failed 0, skipped 0$'
n2=$(inbox user00002 | grep -o '"msgtype"' | wc -l)
[ "$n2" -eq 1 ] || { echo "FAIL: user00002 has $n2 messages"; failures=$((failures + 1)); }
n1=$(inbox user00001 | grep -o '"msgtype"' | wc -l)
[ "$n1" -eq 1 ] || { echo "FAIL: user00001 got a second message"; failures=$((failures + 1)); }
check "history" 0 "$cli" history --from "$(date +%F)" --to "$(date +%F)"
[ "$(wc -l <"$home/out")" -eq 3 ] || { echo "FAIL: three history lines expected"; cat "$home/out"; failures=$((failures + 1)); }
grep -qF "$(printf '\t张刚\t#文本消息# \\n张刚您好：\\n会议改到')" "$home/out" \
  || { echo "FAIL: history lines"; cat "$home/out"; failures=$((failures + 1)); }
check "history as CSV" 0 "$cli" history --csv
expect "CSV header" "$home/out" '^.?.?.?日期,发信人,收信人,消息内容,编号'
check "history before any send" 0 "$cli" history --to 2020-01-01
[ ! -s "$home/out" ] || { echo "FAIL: history before 2020"; failures=$((failures + 1)); }
check "a bad date" 2 "$cli" history --from 2026/01/01
check "nothing left to send" 1 "$cli" send --project 通知
check "an unknown message" 2 "$cli" send --project 通知 --message 999
check "help" 0 "$cli" send --help

# A text rendered to a picture goes without a display, after its text.
"$cli" project create 图片 >/dev/null 2>&1
check "a typed user id in another case" 0 "$cli" recipients add --project 图片 --user USER00004
check "recipients list" 0 "$cli" recipients list --project 图片
expect "the directory's spelling is stored" "$home/out" $'\tuser00004\t'
printf '请查看图片' >"$home/in"
check "an image message without a picture file" 0 "$cli" message create --project 图片 --kind image --title 通知
check "the rendered picture is sent" 0 "$cli" send --project 图片
expect "its summary" "$home/out" '^sent 1, failed 0, skipped 0$'
inbox user00004 | grep -q '"msgtype":"image"' || { echo "FAIL: no picture for user00004"; inbox user00004; failures=$((failures + 1)); }

# A rich article and a file message, every field from the command line, reach their member.
"$cli" project create 文章 >/dev/null 2>&1
check "recipients for the article" 0 "$cli" recipients add --project 文章 --user user00007
printf '<p>{收信人名称}：<b>年度总结</b></p>' >"$home/article.html"
python3 -c "import zlib,struct,sys
def chunk(t,d): return struct.pack('>I',len(d))+t+d+struct.pack('>I',zlib.crc32(t+d))
sys.stdout.buffer.write(b'\x89PNG\r\n\x1a\n'+chunk(b'IHDR',struct.pack('>IIBBBBB',1,1,8,2,0,0,0))+chunk(b'IDAT',zlib.compress(b'\x00\xff\x00\x00'))+chunk(b'IEND',b''))" >"$home/cover.png"
check "a rich article" 0 "$cli" message create --project 文章 --kind mpnews --title 总结 --author 行政部 \
  --digest 请查阅 --url http://example.org/src --picture "$home/cover.png" --content-file "$home/article.html"
check "the rich article is sent" 0 "$cli" send --project 文章
expect "its summary" "$home/out" '^sent 1, failed 0, skipped 0$'
inbox user00007 | grep -q '"msgtype":"mpnews"' && inbox user00007 | grep -qF '年度总结' && inbox user00007 | grep -qF '行政部' \
  || { echo "FAIL: no rich article for user00007"; inbox user00007; failures=$((failures + 1)); }
printf 'report' >"$home/报告.txt"
printf '请查收' >"$home/in"
check "a file message" 0 "$cli" message create --project 文章 --kind file --file "$home/报告.txt"
check "recheck the recipient" 0 "$cli" recipients add --project 文章 --user user00007
check "the file is sent" 0 "$cli" send --project 文章
inbox user00007 | grep -q '"msgtype":"file"' || { echo "FAIL: no file for user00007"; inbox user00007; failures=$((failures + 1)); }

# A request WeCom took but did not answer in time is unknown: not sent again until checked.
"$cli" project create 超时 >/dev/null 2>&1
"$cli" recipients add --project 超时 --user user00005 >/dev/null 2>&1
printf '超时的消息' >"$home/in"
"$cli" message create --project 超时 --kind text <"$home/in" >/dev/null 2>&1
rm -f "$home/in"
curl -s -X POST "$SIM/sim/script" -d '{"path":"/cgi-bin/message/send","times":1,"drop":true}' >/dev/null
check "a dropped answer" 1 "$cli" send --project 超时
expect "the unknown outcome is said" "$home/err" 'unknown outcome'
check "recipients list shows it" 0 "$cli" recipients list --project 超时
expect "as unknown and unchecked" "$home/out" $'^unknown\t.*\tuser00005\t0\t'
check "nothing is sent again on its own" 1 "$cli" send --project 超时
[ "$(inbox user00005)" = "[]" ] || { echo "FAIL: user00005 was sent to again"; failures=$((failures + 1)); }
check "recipients check --unknown" 0 "$cli" recipients check --project 超时 --unknown
expect "one checked" "$home/out" '^1 checked$'
check "sent once checked" 0 "$cli" send --project 超时
n5=$(inbox user00005 | grep -o '"msgtype"' | wc -l)
[ "$n5" -eq 1 ] || { echo "FAIL: user00005 has $n5 messages"; failures=$((failures + 1)); }
check "check needs what to check" 2 "$cli" recipients check --project 超时

# Extra content the message never uses: nothing is sent unless --force.
"$cli" project create 工资 >/dev/null 2>&1
printf 'name,userid,extra\n,user00006,基本工资:5000\n' >"$home/pay.csv"
check "a recipient with extra content" 0 "$cli" recipients add --project 工资 --csv "$home/pay.csv"
printf '请查收' >"$home/in"
check "a message without the keyword" 0 "$cli" message create --project 工资 --kind text
check "unused extra content stops the send" 1 "$cli" send --project 工资
expect "and says so" "$home/err" '1 位收信人的附加内容不会被发送'
[ "$(inbox user00006)" = "[]" ] || { echo "FAIL: user00006 got a message"; failures=$((failures + 1)); }
check "--force sends anyway" 0 "$cli" send --project 工资 --force
expect "summary of the forced send" "$home/out" '^sent 1, failed 0, skipped 0$'
exit $((failures > 0))
