"""The yardstick: every cell of the active sheet read once with openpyxl (read-only) or xlrd."""
import sys

path = sys.argv[1]
n = 0
if path.endswith(".xlsx"):
    import openpyxl

    wb = openpyxl.load_workbook(path, read_only=True)
    for row in wb.active.iter_rows(values_only=True):
        for v in row:
            n += v is not None
else:
    import xlrd

    book = xlrd.open_workbook(path, formatting_info=True)
    sh = book.sheet_by_index(0)
    for r in range(sh.nrows):
        for v in sh.row_values(r):
            n += v != ""
print(n)
