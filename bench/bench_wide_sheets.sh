#!/usr/bin/env bash
# Peak memory and time of reading sheets that span a wide grid with few cells:
#   bench/bench_wide_sheets.sh BUILD_DIR
# a .xlsx with cells in columns A and XFD on 20,000 rows, and a .xls with cells in columns 1 and
# 16384 on 65,535 rows, each read by `corvane-cli payslips --dry-run` under /usr/bin/time -v.
set -euo pipefail
build=${1:?build folder}
cli=$(find "$build" -name corvane-cli -type f | head -1)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
py=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CORVANE_HOME=$work/home
mkdir -p "$CORVANE_HOME"
"$cli" project create 宽表 >/dev/null

"$py" - "$work/wide.xlsx" <<'PY'
import sys, zipfile
rows = "".join('<row r="%d"><c r="A%d"><v>%d</v></c><c r="XFD%d"><v>%d</v></c></row>' % (r, r, r, r, r)
               for r in range(1, 20001))
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("xl/workbook.xml", '<workbook xmlns:r="r"><sheets><sheet name="S" r:id="rId1"/></sheets></workbook>')
    z.writestr("xl/_rels/workbook.xml.rels", '<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>')
    z.writestr("xl/worksheets/sheet1.xml", "<worksheet><sheetData>%s</sheetData></worksheet>" % rows)
PY
"$py" "$here/../tests/workbook/make_biff8.py" --wide 65535 "$work/wide.xls"
for f in wide.xlsx wide.xls; do
  echo "== $f ($(stat -c %s "$work/$f") bytes)"
  /usr/bin/time -v "$cli" payslips --project 宽表 --workbook "$work/$f" --name-column 1 --dry-run \
    2>"$work/time" >/dev/null || true
  grep -E "Maximum resident|Elapsed|Exit status" "$work/time"
done
