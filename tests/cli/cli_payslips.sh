#!/usr/bin/env bash
# corvane-cli payslips: one recipient per row, namesakes refused, dry run, a broken workbook.
set -uo pipefail
cli=$1
home=$(mktemp -d)
export CORVANE_HOME=$home
failures=0
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
python=/usr/bin/python3; [ -x "$python" ] || python=python3

"$python" - "$home/pay.xlsx" <<'PY'
import sys, openpyxl
wb = openpyxl.Workbook(); ws = wb.active
ws.append(["姓名", "基本工资", "绩效"])
for row in [["张三", 5000, 0.125], ["张伟", 4000, 0.1], ["张伟", 4100, 0.2], ["王五's", 3000, 0]]:
    ws.append(row)
for r in range(2, 6): ws.cell(row=r, column=3).number_format = "0.00%"
wb.save(sys.argv[1])
PY
"$cli" project create 工资 >/dev/null || fail "project create"
printf '您好' | "$cli" message create --project 工资 --kind text >/dev/null || fail "message create"

"$cli" payslips --project 工资 --workbook "$home/pay.xlsx" --name-column 1 --dry-run >"$home/out" 2>"$home/err" \
  || fail "dry run exit $?"
grep -q "^== 王五's (row 5)$" "$home/out" || fail "dry run text: $(cat "$home/out")"
grep -q '同名.*张伟' "$home/err" || fail "the namesakes are not named: $(cat "$home/err")"
[ "$(sqlite3 "$home/Data/WXData.db" "select count(*) from SendSMS")" = 0 ] || fail "the dry run wrote"

"$cli" payslips --project 工资 --workbook "$home/pay.xlsx" --name-column 1 --style 5 --separator '#' 2>"$home/err" \
  || fail "run exit $?"
[ "$(sqlite3 "$home/Data/WXData.db" "select group_concat(Name, '|') from SendSMS")" = "张三|王五's" ] \
  || fail "recipients: $(sqlite3 "$home/Data/WXData.db" "select group_concat(Name) from SendSMS")"
[ "$(sqlite3 "$home/Data/WXData.db" "select ExcelText from SendSMS_Content_Excel e join SendSMS s on s.Uniqid=e.uSendSMS where s.Name='张三'")" = " 张三 5000 0.125#" ] \
  || fail "payslip text"
[ "$("$cli" message show --project 工资 --id 1 --for 张三)" = "您好 张三 5000 0.125#" ] || fail "the keyword was not appended"

head -c 100 "$home/pay.xlsx" >"$home/broken.xlsx"
"$cli" payslips --project 工资 --workbook "$home/broken.xlsx" --name-column 1 2>"$home/err"
[ $? -eq 1 ] || fail "a broken workbook does not exit 1"
[ "$(sqlite3 "$home/Data/WXData.db" "select count(*) from SendSMS")" = 2 ] || fail "a broken workbook wrote"
"$cli" payslips --project 工资 --workbook "$home/pay.xlsx" --name-column 9 2>/dev/null
[ $? -eq 2 ] || fail "a column past the titles is not refused"
# The window's choices: chosen columns in order, decimals, zero fields left out.
"$cli" payslips --project 工资 --workbook "$home/pay.xlsx" --name-column 1 --columns 3,1 --digits 1 \
  --drop-zero --separator '|' --dry-run >"$home/out" 2>/dev/null || fail "--columns run exit $?"
[ "$(sed -n 2p "$home/out")" = "绩效:12.50%|姓名:张三|" ] || fail "--columns 3,1: $(cat "$home/out")"
grep -qx "姓名:王五's|" "$home/out" || fail "--drop-zero: $(cat "$home/out")"
for bad in "--columns 0" "--columns 1,4" "--columns ," "--digits 7" "--digits x"; do
  "$cli" payslips --project 工资 --workbook "$home/pay.xlsx" --name-column 1 $bad --dry-run >/dev/null 2>&1
  [ $? -eq 2 ] || fail "$bad is not refused as bad usage"
done

# Against a directory: a name is a member's exact name or a member's user id (without case).
db=$home/Data/WXData.db
sqlite3 "$db" "insert into _parameter(NM,ParaValue) values (81,'wwtest');
  insert into wx_userlist(corpid,userid,name,isdel) values ('wwtest','lily','Lily Chen',0),
  ('wwtest','bwang','Lily',0),('wwtest','zs1','张三',0),('wwtest','zs2','张三',0),('wwtest','ww','王五',0)"
"$python" - "$home/names.xlsx" "$home/stop.xlsx" <<'PY'
import sys, openpyxl
for path, rows in [(sys.argv[1], [["Lily", 1], ["lily ", 2], ["张三", 3], ["王五", 4]]),
                   (sys.argv[2], [["王五", 1], [None, 2], ["lily", 3], ["   ", None]])]:
    wb = openpyxl.Workbook(); ws = wb.active
    ws.append(["姓名", "实发"])
    for row in rows: ws.append(row)
    wb.save(path)
PY
"$cli" project create 名单 >/dev/null || fail "project create 名单"
"$cli" payslips --project 名单 --workbook "$home/names.xlsx" --name-column 1 --dry-run >"$home/out" 2>"$home/err" \
  || fail "names dry run exit $?"
[ "$(grep '^==' "$home/out")" = "$(printf '== lily (row 3) -> lily (Lily Chen)\n== 王五 (row 5) -> ww (王五)')" ] \
  || fail "who gets a payslip: $(cat "$home/out")"
grep -qx 'payslips 2, refused rows 2' "$home/err" || fail "counts: $(cat "$home/err")"
grep -qx 'refused row 2 (Lily): 同名: "Lily"是成员 bwang 的名称, 又是成员 lily 的帐号' "$home/err" \
  || fail "Lily is not refused with why: $(cat "$home/err")"
grep -qx 'refused row 4 (张三): 同名: 2位成员名为"张三" (zs1, zs2)' "$home/err" \
  || fail "张三 is not refused with why: $(cat "$home/err")"
"$cli" payslips --project 名单 --workbook "$home/stop.xlsx" --name-column 1 2>"$home/err" || fail "stop run exit $?"
grep -qx 'stopped at row 3 (column 1 is empty): 2 rows from there on hold data and were not read' "$home/err" \
  || fail "the rows after the stop are not counted: $(cat "$home/err")"
[ "$(sqlite3 "$db" "select group_concat(s.Name||'/'||s.FxUserId) from SendSMS s join SendProject_SMS p on p.Uniqid=s.uSendProject where p.Tagname='名单'")" = "王五/ww" ] \
  || fail "written: $(sqlite3 "$db" "select group_concat(Name||'/'||FxUserId) from SendSMS")"

# Formulas saved without their results (as openpyxl writes them) stop the run before anything is written.
"$python" - "$home/formulas.xlsx" <<'PY'
import sys, openpyxl
wb = openpyxl.Workbook(); ws = wb.active
ws.append(["姓名", "基本工资", "合计"])
ws.append(["赵六", 100, "=B2*2"])
ws.append(["钱七", 200, "=B3*2"])
wb.save(sys.argv[1])
PY
before=$(sqlite3 "$home/Data/WXData.db" "select count(*) from SendSMS")
for dry in --dry-run ""; do
  "$cli" payslips --project 工资 --workbook "$home/formulas.xlsx" --name-column 1 $dry >"$home/out" 2>"$home/err"
  rc=$?
  [ $rc -eq 1 ] || fail "formulas without results ($dry): exit $rc"
  grep -q 'C2, C3' "$home/err" && grep -q '打开并保存' "$home/err" \
    || fail "formulas without results ($dry) are not named: $(cat "$home/err")"
  [ ! -s "$home/out" ] || fail "formulas without results ($dry) printed payslips"
done
[ "$(sqlite3 "$home/Data/WXData.db" "select count(*) from SendSMS")" = "$before" ] || fail "formulas without results wrote"

# A column the workbook hides takes part only when --columns names it (.xlsx and .xls alike).
"$python" - "$home/hidden.xlsx" "$home/hidden.xls" <<'PY'
import sys, openpyxl, xlwt
wb = openpyxl.Workbook(); ws = wb.active
for row in (["姓名", "身份证", "实发"], ["王五", "110101199003071234", 5000]): ws.append(row)
ws.column_dimensions["B"].hidden = True
wb.save(sys.argv[1])
book = xlwt.Workbook(); sheet = book.add_sheet("工资")
for r, row in enumerate((["姓名", "身份证", "实发"], ["王五", "110101199003071234", 5000])):
    for c, v in enumerate(row): sheet.write(r, c, v)
sheet.col(1).hidden = True
book.save(sys.argv[2])
PY
for book in hidden.xlsx hidden.xls; do
  "$cli" payslips --project 工资 --workbook "$home/$book" --name-column 1 --dry-run >"$home/out" 2>/dev/null \
    || fail "$book: exit $?"
  grep -q 身份证 "$home/out" && fail "$book: the hidden column went out: $(cat "$home/out")"
  grep -q '实发:5000' "$home/out" || fail "$book: the visible columns are missing: $(cat "$home/out")"
  "$cli" payslips --project 工资 --workbook "$home/$book" --name-column 1 --columns 1,2 --dry-run >"$home/out" 2>/dev/null \
    || fail "$book --columns 1,2: exit $?"
  grep -q '身份证:110101199003071234' "$home/out" || fail "$book: a named hidden column is left out: $(cat "$home/out")"
done
echo "payslips: $failures failures"
exit $((failures > 0))
