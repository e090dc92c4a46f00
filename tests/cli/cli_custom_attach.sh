#!/usr/bin/env bash
# corvane-cli custom and attach against wecom-sim run as its own process: keywords per row down to the
# copy a recipient gets, namesakes refused, each member's PDF delivered as that member's file.
set -uo pipefail
cli=$1
sim=$2
home=$(mktemp -d)
export CORVANE_HOME=$home
failures=0
"$sim" --port 0 --departments 2 --members 5 >"$home/sim.log" 2>&1 &
simpid=$!
trap 'kill $simpid 2>/dev/null; wait $simpid 2>/dev/null; rm -rf "$home"' EXIT
for _ in $(seq 100); do grep -q "listening on" "$home/sim.log" 2>/dev/null && break; sleep 0.05; done
SIM=$(sed -n 's/^wecom-sim listening on //p' "$home/sim.log")
export CORVANE_WECOM_API=$SIM
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
db() { sqlite3 "$home/Data/WXData.db" "$@"; }
python=/usr/bin/python3; [ -x "$python" ] || python=python3

echo sim-secret-0001 | "$cli" wecom set --corpid ww0123456789abcdef --agentid 1000002 >/dev/null 2>&1
"$cli" sync --pause 0 >/dev/null 2>&1 || { echo "FAIL: sync"; exit 1; }
name() { db "select name from wx_userlist where userid='$1'"; }
shared=$(name user00001) # user00001 and user00002 share this name
n3=$(name user00003); n4=$(name user00004); n5=$(name user00005)
[ "$shared" = "$(name user00002)" ] || fail "the fake's first two members do not share a name"

# custom: every column a keyword; the member of user00002 by user id, the shared name refused.
"$python" - "$home/custom.xlsx" "$shared" "$n3" "$n4" <<'PY'
import sys, openpyxl
wb = openpyxl.Workbook(); ws = wb.active
ws.append(["姓名", "工资", "备注"])
ws.append([sys.argv[2], 1000, "x"])
ws.append([sys.argv[3], 5600.5, "a{/}b"])
ws.append(["USER00002", 12, "按id"])
ws.append([sys.argv[4], 0.125, "'引号'"])
for r in range(2, 6): ws.cell(row=r, column=2).number_format = "#,##0.00"
ws.cell(row=5, column=2).number_format = "0.0%"
wb.save(sys.argv[1])
PY
"$cli" project create 工资 >/dev/null || fail "project create"
printf '{姓名}您好, 本月工资{工资}, 备注: {备注}' | "$cli" message create --project 工资 --kind text >/dev/null \
  || fail "message create"
"$cli" custom --project 工资 --workbook "$home/custom.xlsx" --name-column 1 --digits 2 --dry-run >"$home/out" 2>"$home/err" \
  || fail "custom dry run exit $?"
grep -qx "== $n3 (row 3) -> user00003 ($n3)" "$home/out" || fail "custom dry run head: $(cat "$home/out")"
grep -qx "{姓名}$n3{/}{工资}5,600.50{/}{备注}a{／}b{/}" "$home/out" || fail "custom dry run text: $(cat "$home/out")"
grep -q "^refused row 2 ($shared): 同名" "$home/err" || fail "the shared name is not refused: $(cat "$home/err")"
grep -qx 'escaped {/} as {／} in 第3行 备注' "$home/err" || fail "the escaped cell is not named: $(cat "$home/err")"
[ "$(db "select count(*) from SendSMS")" = 0 ] || fail "the custom dry run wrote"
"$cli" custom --project 工资 --workbook "$home/custom.xlsx" --name-column 1 --digits 2 2>"$home/err" \
  || fail "custom run exit $?"
grep -qx 'written 3, refused rows 1' "$home/err" || fail "custom counts: $(cat "$home/err")"
[ "$("$cli" message show --project 工资 --id 1 --for user00003)" = "${n3}您好, 本月工资5,600.50, 备注: a{／}b" ] \
  || fail "the copy of $n3: $("$cli" message show --project 工资 --id 1 --for user00003)"
[ "$("$cli" message show --project 工资 --id 1 --for user00004)" = "${n4}您好, 本月工资12.5%, 备注: '引号'" ] \
  || fail "the copy of $n4: $("$cli" message show --project 工资 --id 1 --for user00004)"
[ "$("$cli" message show --project 工资 --id 1 --for user00002)" = "USER00002您好, 本月工资12.00, 备注: 按id" ] \
  || fail "the copy by user id: $("$cli" message show --project 工资 --id 1 --for user00002)"
# Titles that cannot be keywords are refused before anything is written.
"$python" - "$home/dup.xlsx" "$home/brace.xlsx" <<'PY'
import sys, openpyxl
for path, head in ((sys.argv[1], ["姓名", "工资", "工资"]), (sys.argv[2], ["姓名", "{工资}"])):
    wb = openpyxl.Workbook(); ws = wb.active
    ws.append(head); ws.append(["王五", 1, 2])
    wb.save(path)
PY
before=$(db "select count(*) from SendSMS")
"$cli" custom --project 工资 --workbook "$home/dup.xlsx" --name-column 1 2>"$home/err"
[ $? -eq 1 ] && grep -q '标题名不能重复.*重复值:工资' "$home/err" || fail "a title twice: $(cat "$home/err")"
"$cli" custom --project 工资 --workbook "$home/brace.xlsx" --name-column 1 2>"$home/err"
[ $? -eq 1 ] && grep -q '第2列的标题:{工资}' "$home/err" || fail "a title with braces: $(cat "$home/err")"
[ "$(db "select count(*) from SendSMS")" = "$before" ] || fail "refused titles wrote"
"$cli" custom --project 工资 --workbook "$home/custom.xlsx" --name-column 4 2>/dev/null
[ $? -eq 2 ] || fail "a name column past the titles is not bad usage"

# attach: a PDF per member in a folder, the dry run first.
mkdir -p "$home/pdf"
for n in "$shared" "$n3" "$n4"; do printf '%%PDF-1.4 %s\n' "$n" >"$home/pdf/$n.pdf"; done
printf '%%PDF-1.4 other\n' >"$home/pdf/无关.pdf"
printf 'hidden\n' >"$home/pdf/.$n5.pdf"
printf '附件请查收' | "$cli" message create --project 工资 --kind text >/dev/null
"$cli" attach --project 工资 --folder "$home/pdf" --rule equal --source members --dry-run >/dev/null 2>"$home/err"
[ $? -eq 2 ] || fail "attach on a text message is not bad usage: $(cat "$home/err")"
"$cli" project create 附件 >/dev/null
printf '工资单请查收' | "$cli" message create --project 附件 --kind file >/dev/null || fail "file message"
"$cli" recipients add --project 附件 --user user00005 >/dev/null 2>&1 || fail "recipients add"
"$cli" attach --project 附件 --folder "$home/pdf" --rule equal --source members --dry-run >"$home/out" 2>"$home/err" \
  || fail "attach dry run exit $?: $(cat "$home/err")"
# Members in the directory's tree order: compared sorted.
[ "$(sort "$home/out")" = "$(printf -- '-- no file: %s\n== %s (user00003)\n== %s (user00004)\n%s\n%s' \
  "$n5" "$n3" "$n4" "$home/pdf/$n3.pdf" "$home/pdf/$n4.pdf" | sort)" ] || fail "attach dry run: $(cat "$home/out")"
grep -qx "would clear 1 pending recipients never tried: $n5" "$home/err" || fail "what is cleared: $(cat "$home/err")"
grep -q "^refused $shared: 同名" "$home/err" || fail "the shared name is not refused: $(cat "$home/err")"
[ "$(db "select count(*) from SendSMS s join SendProject_SMS p on p.Uniqid=s.uSendProject where p.Tagname='附件'")" = 1 ] \
  || fail "the attach dry run wrote"
# A missing file is left out with a message; short names under contains several files: refused.
"$cli" attach --project 附件 --file "$home/pdf/$n3.pdf" "$home/pdf/缺.pdf" --rule equal --source pending --dry-run \
  >"$home/out" 2>"$home/err" || fail "attach with a missing file exit $?"
grep -qx "left out $home/pdf/缺.pdf: 文件不存在" "$home/err" \
  || fail "the missing file: $(cat "$home/err")"
cp "$home/pdf/$n3.pdf" "$home/pdf/${n3}补发.pdf"
"$cli" attach --project 附件 --folder "$home/pdf" --rule contains --source members >/dev/null 2>"$home/err"
[ $? -eq 1 ] && grep -q "$n3: 2个文件" "$home/err" || fail "several files for a short name: $(cat "$home/err")"
rm "$home/pdf/${n3}补发.pdf"

"$cli" attach --project 附件 --folder "$home/pdf" --rule equal --source members 2>"$home/err" \
  || fail "attach run exit $?: $(cat "$home/err")"
grep -qx 'cleared 1, written 2, added 2' "$home/err" || fail "attach counts: $(cat "$home/err")"
"$cli" send --project 附件 --pause-ms 0 >/dev/null 2>"$home/err" || fail "send exit $?: $(cat "$home/err")"
for u in user00003 user00004; do
  curl -s "$SIM/sim/inbox?userid=$u" | grep -q "\"file_name\":\"$(name $u).pdf\"" \
    || fail "$u did not get their PDF: $(curl -s "$SIM/sim/inbox?userid=$u")"
done
for u in user00001 user00002 user00005; do
  [ "$(curl -s "$SIM/sim/inbox?userid=$u")" = "[]" ] || fail "$u got something: $(curl -s "$SIM/sim/inbox?userid=$u")"
done
# Append keeps what was there; replace does not.
"$cli" project create 追加 >/dev/null
printf '请查收' | "$cli" message create --project 追加 --kind file >/dev/null
"$cli" recipients add --project 追加 --user user00003 user00004 >/dev/null 2>&1
extra() { db "select e.ExcelText from SendSMS_Content_Excel e join SendSMS s on s.Uniqid=e.uSendSMS
  join SendProject_SMS p on p.Uniqid=s.uSendProject where p.Tagname='追加' and s.FxUserId='$1'"; }
"$cli" attach --project 追加 --file "$home/pdf/$n3.pdf" "$home/pdf/$n4.pdf" --rule equal --source pending 2>/dev/null \
  || fail "attach to the pending list exit $?"
"$cli" attach --project 追加 --file "$home/pdf/无关.pdf" --rule not-contains --source pending --append 2>/dev/null \
  || fail "append exit $?"
[ "$(extra user00003)" = "$(printf '<file>%s</file>\r\n<file>%s</file>' "$home/pdf/$n3.pdf" "$home/pdf/无关.pdf")" ] \
  || fail "append: $(extra user00003)"
"$cli" attach --project 追加 --file "$home/pdf/无关.pdf" --rule not-contains --source pending 2>/dev/null \
  || fail "replace exit $?"
[ "$(extra user00004)" = "<file>$home/pdf/无关.pdf</file>" ] || fail "replace: $(extra user00004)"
for bad in "--rule like --source pending" "--rule equal --source all" "--rule equal --source pending --file" \
  "--rule equal"; do
  "$cli" attach --project 附件 --folder "$home/pdf" $bad --dry-run >/dev/null 2>&1
  rc=$?
  [ $rc -eq 2 ] || fail "$bad is not refused as bad usage (exit $rc)"
done
echo "custom and attach: $failures failures"
exit $((failures > 0))
