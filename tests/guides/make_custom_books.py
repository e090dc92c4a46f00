"""Writes the workbooks of tst_customstyle into the folder given as the argument."""
import os
import sys

import openpyxl

out = sys.argv[1]


def save(name, rows, formats=()):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "名单"
    for row in rows:
        ws.append(row)
    for cell, fmt in formats:
        ws[cell].number_format = fmt
    wb.save(os.path.join(out, name))


# Row 6 repeats 张伟; row 7 ends the run; the titles end at the blank one in column 5.
save("custom.xlsx",
     [["姓名", "工资", "比例", "备注", "  ", "不读"],
      ["张三", 5600.5, 0.125, "a{/}b", None, "x"],
      ["李四", 12, 0.5, "'引号'", None, "x"],
      ["张伟", 4000, 0.1, "", None, "x"],
      ["王五", 7, 1, "{姓名}", None, "x"],
      ["张伟", 4100, 0.2, "", None, "x"],
      [None, 1, 1, "", None, "x"],
      ["孙七", 1, 1, "", None, "x"]],
     [("B2", "#,##0.00"), ("B3", "0"), ("C2", "0.0%"), ("C3", "0%"), ("C4", "0.00%"), ("C5", "0%")])
save("empty_first.xlsx", [[None, "工资"], ["张三", 1]])
save("dup.xlsx", [["姓名", "工资", "工资"], ["张三", 1, 2]])
# A title with spaces around it, and a cell that holds another column's keyword.
save("spaces.xlsx", [["姓名", " 工资 ", "备注"], ["张三", 5600, "{c{工资}"], ["李四", 6000, "x"]])
