"""Writes a payroll workbook for bench_payslips.sh: ROWS rows of COLS columns, .xlsx or .xls by the name."""
import sys

rows, cols, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
header = ["姓名"] + ["项目%02d" % c for c in range(2, cols + 1)]


def row(r):
    return ["员工%06d" % r] + [(r * 7 + c * 13) % 10000 + 0.5 * (c % 2) for c in range(2, cols + 1)]


if out.endswith(".xlsx"):
    import openpyxl

    wb = openpyxl.Workbook(write_only=True)
    ws = wb.create_sheet("工资")
    ws.append(header)
    for r in range(1, rows + 1):
        ws.append(row(r))
    wb.save(out)
else:
    import xlwt

    book = xlwt.Workbook(encoding="utf-8")
    ws = book.add_sheet("工资")
    money = xlwt.easyxf(num_format_str="#,##0.00")
    for c, t in enumerate(header):
        ws.write(0, c, t)
    for r in range(1, rows + 1):
        for c, v in enumerate(row(r)):
            ws.write(r, c, v, money if c else xlwt.Style.default_style)
    book.save(out)
