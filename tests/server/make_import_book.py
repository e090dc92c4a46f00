"""Writes import.xlsx for tst_importwindow into the folder given as the argument: business data of
three members, dates as date cells, one member the directory does not know."""
import datetime
import os
import sys

import openpyxl

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "数据"
ws.append(["开始", "结束", "标签", "标题", "姓名", "部门", "金额"])
rows = [
    [datetime.datetime(2026, 12, 1), datetime.datetime(2026, 12, 31, 18, 0), "奖金", "年终奖", "张三", "财务", 8000],
    [datetime.datetime(2026, 12, 1), None, "奖金", "年终奖", "王五", "行政", 6000],
    [datetime.datetime(2026, 12, 2), None, "奖金", "年终奖", "李四", "研发", 9000],
]
for row in rows:
    ws.append(row)
for r in range(2, len(rows) + 2):
    ws.cell(row=r, column=1).number_format = "yyyy/m/d"
    ws.cell(row=r, column=2).number_format = "yyyy/m/d h:mm"
wb.save(os.path.join(sys.argv[1], "import.xlsx"))
