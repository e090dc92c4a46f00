#!/usr/bin/env bash
# A workbook or a recipients CSV cannot send local files: their file tags stay text. Only an
# absolute path to a readable file in the user's own extra content is sent.
set -uo pipefail
cli=$1
sim=$2
home=$(mktemp -d)
export CORVANE_HOME=$home
failures=0
python=/usr/bin/python3; [ -x "$python" ] || python=python3
"$sim" --port 0 --departments 2 --members 10 >"$home/sim.log" 2>&1 &
simpid=$!
trap 'kill $simpid 2>/dev/null; wait $simpid 2>/dev/null; rm -rf "$home"' EXIT
for _ in $(seq 100); do grep -q "listening on" "$home/sim.log" 2>/dev/null && break; sleep 0.05; done
SIM=$(sed -n 's/^wecom-sim listening on //p' "$home/sim.log")
export CORVANE_WECOM_API=$SIM
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
db() { sqlite3 "$home/Data/WXData.db" "$1"; }
files_to() { curl -s "$SIM/sim/inbox?userid=$1" | grep -o '"msgtype":"file"' | wc -l; }
# Relative paths must not resolve against the working folder: from here ../../../../etc/passwd is /etc/passwd.
cd "$home" || exit 1
echo 'a document of my own' >"$home/doc.txt"

echo sim-secret-0001 | "$cli" wecom set --corpid ww0123456789abcdef --agentid 1000002 >/dev/null 2>&1
"$cli" sync --pause 0 >/dev/null 2>&1 || { echo "FAIL: sync"; exit 1; }
name1=$(db "select name from wx_userlist where userid='user00003'")
name2=$(db "select name from wx_userlist where userid='user00004'")

# Payslips whose cells hold file tags, on a file message.
"$python" - "$home/pay.xlsx" "$name1" "$name2" <<'PY'
import sys, openpyxl
wb = openpyxl.Workbook(); ws = wb.active
ws.append(["姓名", "附件"])
ws.append([sys.argv[2], "<file>../../../../etc/passwd</file>"])
ws.append([sys.argv[3], "<FILE>/etc/passwd</FILE>\r\n<file>/etc/passwd</file>"])
wb.save(sys.argv[1])
PY
"$cli" project create 工资 >/dev/null || fail "project create"
printf '请查收' | "$cli" message create --project 工资 --kind file >/dev/null || fail "message create"
"$cli" payslips --project 工资 --workbook "$home/pay.xlsx" --name-column 1 --style 4 2>"$home/err" \
  || fail "payslips exit $?: $(cat "$home/err")"
db "select ExcelText from SendSMS_Content_Excel" | grep -q '＜file>../../../../etc/passwd＜/file>' \
  || fail "the cell is not kept as text: $(db "select ExcelText from SendSMS_Content_Excel")"
"$cli" message show --project 工资 --id 1 --for user00004 >"$home/out" 2>&1 || fail "message show"
grep -q '^文件: $' "$home/out" || fail "message show names a file: $(cat "$home/out")"

# A recipients CSV with a file tag as its extra content.
printf 'name,userid,extra\n,user00005,<file>/etc/passwd</file>\n' >"$home/r.csv"
"$cli" recipients add --project 工资 --csv "$home/r.csv" >/dev/null 2>"$home/err" || fail "csv exit $?: $(cat "$home/err")"

# The user's own extra content (what the editor saves): an absolute path is sent, a relative one never.
"$cli" recipients add --project 工资 --user user00006 user00007 >/dev/null || fail "recipients add"
db "insert into SendSMS_Content_Excel(uSendSMS,ExcelText) select Uniqid,'<file>$home/doc.txt</file>' from SendSMS where FxUserId='user00006'"
db "insert into SendSMS_Content_Excel(uSendSMS,ExcelText) select Uniqid,'<file>doc.txt</file>' from SendSMS where FxUserId='user00007'"
"$cli" message show --project 工资 --id 1 --for user00007 >"$home/out" 2>&1 || fail "message show"
grep -q '^不发送: doc.txt (不是绝对路径)$' "$home/out" || fail "the refused path is not shown: $(cat "$home/out")"

"$cli" send --project 工资 >"$home/out" 2>"$home/err"
rc=$?
[ "$rc" -eq 1 ] || fail "send exit $rc"
grep -q '^sent 1, failed 4, skipped 0$' "$home/out" || fail "summary: $(cat "$home/out" "$home/err")"
for u in user00003 user00004 user00005 user00007; do
  [ "$(files_to $u)" -eq 0 ] || fail "$u got a file: $(curl -s "$SIM/sim/inbox?userid=$u")"
done
[ "$(files_to user00006)" -eq 1 ] || fail "the user's own file was not sent: $(curl -s "$SIM/sim/inbox?userid=user00006")"
curl -s "$SIM/sim/requests?path=/cgi-bin/media/upload" | grep -q 'root:' && fail "/etc/passwd was uploaded"
echo "outside tags: $failures failures"
exit $((failures > 0))
