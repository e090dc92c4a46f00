"""Writes the workbooks of tst_excelguidevalues into the folder given as the argument: formulas as
openpyxl saves them (no results), and ids written as text into a column formatted "0"."""
import os
import sys

import openpyxl

out = sys.argv[1]

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "工资"
ws.append(["姓名", "工号", "基本工资", "合计", "备注"])
ws.append(["张三", "zhangsan", 5000, "=C2*2", "=\"好\""])
ws.append(["李四", "lisi", 6000, "=C3*2", "x"])
ws.append([None, "after", 1, "=C4", "=C4"])  # past the end of the run
wb.save(os.path.join(out, "formulas.xlsx"))
ws["D2"] = 10000
ws["D3"] = 12000
ws["E2"] = "好"
wb.save(os.path.join(out, "outside.xlsx"))  # only the row after the end keeps its formulas

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "工资"
ws.append(["姓名", "身份证号", "工号", "奖金", "补贴"])
ws.append(["张三", "110101199003071234", "00123", 12, 7.5])
ws.append(["李四", "11010119900307123X", 456, 0.5, 8])
for r in (2, 3):
    ws.cell(row=r, column=2).number_format = "0"
    ws.cell(row=r, column=3).number_format = "0"
ws.cell(row=2, column=4).number_format = '"¥"#,##0.00'
ws.cell(row=3, column=4).number_format = "[$¥-804]#,##0.00"
ws.cell(row=2, column=5).number_format = "￥#,##0.00"
ws.cell(row=3, column=5).number_format = "#,##0.00"
wb.save(os.path.join(out, "ids.xlsx"))

# The same formulas in an .xls as xlwt writes them: xlwt cannot calculate, so it saves no results.
import xlwt

book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("工资")
for c, title in enumerate(["姓名", "工号", "基本工资", "合计", "备注"]):
    sheet.write(0, c, title)
for r, (name, uid, base) in enumerate([("张三", "zhangsan", 5000), ("李四", "lisi", 6000)], start=1):
    sheet.write(r, 0, name)
    sheet.write(r, 1, uid)
    sheet.write(r, 2, base)
    sheet.write(r, 3, xlwt.Formula("C%d*2" % (r + 1)))
    sheet.write(r, 4, "x")
book.save(os.path.join(out, "formulas.xls"))
