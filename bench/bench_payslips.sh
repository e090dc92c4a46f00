#!/usr/bin/env bash
# The payslip guide against the same reading done by openpyxl (read-only) and xlrd:
#   bench/bench_payslips.sh BUILD_DIR [RUNS]
# prints farm-bench's figures for a 50,000 x 20 .xlsx and a 20,000 x 20 .xls (dry runs, the whole
# process), the sheet XML's size for the memory goal, and the time of writing 5,000 payslips.
set -euo pipefail
build=${1:?build folder}
runs=${2:-5}
cli=$(find "$build" -name corvane-cli -type f | head -1)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
py=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CORVANE_HOME=$work/home
mkdir -p "$CORVANE_HOME"
"$cli" project create 工资 >/dev/null

"$py" "$here/make_payroll.py" 50000 20 "$work/big.xlsx"
"$py" "$here/make_payroll.py" 20000 20 "$work/big.xls"
"$py" "$here/make_payroll.py" 5000 20 "$work/five.xlsx"
echo "sheet XML of the .xlsx: $(unzip -p "$work/big.xlsx" xl/worksheets/sheet1.xml | wc -c) bytes"

for f in big.xlsx big.xls; do
  echo "== $f: corvane-cli payslips --dry-run vs $( [ "${f##*.}" = xlsx ] && echo openpyxl || echo xlrd )"
  farm-bench -n "$runs" --timeout 3000 \
    --vs "$py $here/read_openpyxl.py $work/$f" \
    -- sh -c "exec $cli payslips --project 工资 --workbook $work/$f --name-column 1 --dry-run >/dev/null 2>&1"
done
echo "== writing 5,000 payslips into a project"
farm-bench -n "$runs" --timeout 600 -- sh -c "exec $cli payslips --project 工资 --workbook $work/five.xlsx --name-column 1 >/dev/null 2>&1"
