"""Writes payslips.xlsx and payslips.xls for tst_excelguide into the folder given as the argument."""
import os
import sys

import openpyxl
import xlwt

out = sys.argv[1]
HEADER = ["姓名", "工号", "基本工资", "绩效", "扣款", "实发"]
ROWS = [
    ["张三", "zhangsan", 5000, 0.125, 0, 5600.5],
    ["张伟", "zw1", 4000, 0.1, 50, 4100],
    ["张伟", "zw2", 4100, 0.2, 0, 4200],
    ["赵六", "zl", 3000, 0, 0, 3000],
    ["李四", "lisi", 6000, 0.2, 100, 7000],
    ["   ", "blank", 1, 0, 0, 1],  # only blanks in column 1: ends the name check, not the run
    [None, "after", 1, 0, 0, 1],  # an empty column 1 ends the run
    ["孙七", "sq", 1, 0, 0, 1],
]
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "工资"
ws.append(HEADER)
for row in ROWS:
    ws.append(row)
for r in range(2, len(ROWS) + 2):
    ws.cell(row=r, column=4).number_format = "0.00%"
    ws.cell(row=r, column=6).number_format = "#,##0.00"
wb.save(os.path.join(out, "payslips.xlsx"))

book = xlwt.Workbook(encoding="utf-8")
sh = book.add_sheet("工资")
pct = xlwt.easyxf(num_format_str="0.00%")
money = xlwt.easyxf(num_format_str="#,##0.00")
for c, t in enumerate(HEADER):
    sh.write(0, c, t)
for r, row in enumerate(ROWS, 1):
    for c, v in enumerate(row):
        if v is None:
            continue
        sh.write(r, c, v, pct if c == 3 else money if c == 5 else xlwt.Style.default_style)
book.save(os.path.join(out, "payslips.xls"))

# Names against a directory: lily "Lily Chen", bwang "Lily", two 张三, ww 王五 (see the tests).
for name, rows in [
    ("names.xlsx", [["Lily", 1], ["lily ", 2], ["张三", 3], ["王五", 4], [None, 5], ["赵钱", 6]]),
    ("dupes.xlsx", [["王五", 1], ["WW", 2], ["Lily Chen", 3], ["LILY", 4], ["钱八", 5]]),
]:
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.append(["姓名", "实发"])
    for row in rows:
        ws.append(row)
    wb.save(os.path.join(out, name))
