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
echo "payslips: $failures failures"
exit $((failures > 0))
