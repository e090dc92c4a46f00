"""Writes the workbook fixtures of tst_workbook into the folder given as the first argument."""
import datetime
import os
import sys
import zipfile

import openpyxl
import xlwt

out = sys.argv[1]
os.makedirs(out, exist_ok=True)

HEADER = ["姓名", "工号", "工资", "比例", "入职日期", "在职", "备注", None, "隐藏列"]
ROWS = [
    ["张三", "zhangsan", 12345.5, 0.125, datetime.datetime(2024, 1, 5), True, "第一行"],
    ["李四", "lisi", 8000, 0.5, datetime.datetime(2023, 12, 31, 8, 30), False, "Ünïcode ☺"],
]

# .xlsx: a first sheet that is not the active one, then the data sheet.
wb = openpyxl.Workbook()
first = wb.active
first.title = "说明"
first["A1"] = "不是这一页"
ws = wb.create_sheet("工资表")
for c, title in enumerate(HEADER, 1):
    if title is not None:
        ws.cell(row=1, column=c, value=title)
for r, row in enumerate(ROWS, 2):
    for c, v in enumerate(row, 1):
        ws.cell(row=r, column=c, value=v)
    ws.cell(row=r, column=3).number_format = "#,##0.00"
    ws.cell(row=r, column=4).number_format = "0.00%"
    ws.cell(row=r, column=5).number_format = "yyyy/m/d"
ws.cell(row=3, column=3).number_format = '"￥"#,##0.00'
ws.cell(row=3, column=5).number_format = "yyyy/m/d h:mm"
ws.cell(row=4, column=1, value="王五")
ws.cell(row=4, column=7, value="=1/0")
wb.active = 1
wb.save(os.path.join(out, "basic.xlsx"))

# An .xlsx written by hand: inline strings, a formula string and an error value with a cached result.
sheet = """<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" t="inlineStr"><is><t>名称</t></is></c><c r="B1" t="inlineStr"><is><r><t>分</t></r><r><t>段</t></r></is></c></row>
<row r="2"><c r="A2" t="inlineStr"><is><t xml:space="preserve"> 内联 </t></is></c><c r="B2" t="str"><f>A2</f><v>公式</v></c><c r="C2" t="e"><v>#N/A</v></c><c r="D2" t="b"><v>1</v></c></row>
</sheetData></worksheet>"""
with zipfile.ZipFile(os.path.join(out, "inline.xlsx"), "w") as z:
    z.writestr("xl/workbook.xml", '<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
               'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>'
               '<sheet name="内联" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr("xl/_rels/workbook.xml.rels", '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
               '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
    z.writestr("xl/worksheets/sheet1.xml", sheet)

# A sheet written with a namespace prefix, entities, a comment and cells without a reference.
prefixed = """<?xml version="1.0" encoding="UTF-8"?>
<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><!-- <c r="A1"><v>9</v></c> -->
<x:sheetData><x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t>A &amp; B &lt;C&gt; &#x4E2D;&#25991;</x:t></x:is></x:c></x:row>
<x:row><x:c t="str"><x:v>第二行</x:v></x:c><x:c><x:v>1.50</x:v></x:c><x:c><x:v>1.23456789012345678E+25</x:v></x:c></x:row>
</x:sheetData></x:worksheet>"""
with zipfile.ZipFile(os.path.join(out, "prefixed.xlsx"), "w") as z:
    z.writestr("xl/workbook.xml", '<workbook xmlns:r="r"><sheets><sheet name="P" r:id="rId1"/></sheets></workbook>')
    z.writestr("xl/_rels/workbook.xml.rels", '<Relationships><Relationship Id="rId1" Target="/xl/worksheets/s.xml"/></Relationships>')
    z.writestr("xl/worksheets/s.xml", prefixed)

# A shared string index past the table.
with zipfile.ZipFile(os.path.join(out, "badsst.xlsx"), "w") as z:
    z.writestr("xl/workbook.xml", '<workbook xmlns:r="r"><sheets><sheet name="S" r:id="rId1"/></sheets></workbook>')
    z.writestr("xl/_rels/workbook.xml.rels", '<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>')
    z.writestr("xl/sharedStrings.xml", '<sst count="1" uniqueCount="1"><si><t>only</t></si></sst>')
    z.writestr("xl/worksheets/sheet1.xml", '<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>7</v></c></row></sheetData></worksheet>')

with zipfile.ZipFile(os.path.join(out, "notaworkbook.xlsx"), "w") as z:
    z.writestr("readme.txt", "just a zip")
with open(os.path.join(out, "basic.xlsx"), "rb") as f:
    data = f.read()
with open(os.path.join(out, "truncated.xlsx"), "wb") as f:
    f.write(data[: len(data) // 2])
with open(os.path.join(out, "text.xls"), "w") as f:
    f.write("姓名,工资\n张三,1\n")

# .xls: the same data, the second sheet active, and a string table long enough to need CONTINUE records.
book = xlwt.Workbook(encoding="utf-8")
s0 = book.add_sheet("说明")
s0.write(0, 0, "不是这一页")
s1 = book.add_sheet("工资表")
styles = {
    3: xlwt.easyxf(num_format_str="#,##0.00"),
    4: xlwt.easyxf(num_format_str="0.00%"),
    5: xlwt.easyxf(num_format_str="yyyy/m/d"),
}
for c, title in enumerate(HEADER):
    if title is not None:
        s1.write(0, c, title)
for r, row in enumerate(ROWS, 1):
    for c, v in enumerate(row):
        style = styles.get(c + 1)
        if r == 2 and c + 1 == 3:
            style = xlwt.easyxf(num_format_str='"￥"#,##0.00')
        if r == 2 and c + 1 == 5:
            style = xlwt.easyxf(num_format_str="yyyy/m/d h:mm")
        if style is not None:
            s1.write(r, c, v, style)
        else:
            s1.write(r, c, v)
s1.write(3, 0, "王五")
s1.row(3).set_cell_error(6, "#DIV/0!")
for i in range(3000):
    s1.write(10 + i, 0, "长字符串%05d" % i + "测试" * 7)
s1.write(3010, 1, 123456789)
s1.write(3010, 2, -0.75)
book.set_active_sheet(1)
s0.set_selected(False)
s1.set_selected(True)
book.save(os.path.join(out, "basic.xls"))
with open(os.path.join(out, "basic.xls"), "rb") as f:
    data = f.read()
with open(os.path.join(out, "truncated.xls"), "wb") as f:
    f.write(data[: len(data) // 2])


def minimal_xlsx(path, sheet_xml, shared=None):
    """A workbook of one sheet, written part by part (sheet_xml may be a generator of bytes)."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("xl/workbook.xml", '<workbook xmlns:r="r"><sheets><sheet name="S" r:id="rId1"/></sheets></workbook>')
        z.writestr("xl/_rels/workbook.xml.rels", '<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>')
        if shared is not None:
            z.writestr("xl/sharedStrings.xml", shared)
        if isinstance(sheet_xml, str):
            z.writestr("xl/worksheets/sheet1.xml", sheet_xml)
        else:
            with z.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as part:
                for chunk in sheet_xml:
                    part.write(chunk)


# Formulas as openpyxl saves them (no results), an id number as text in a "0" column, yuan formats.
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "公式"
ws.append(["姓名", "工资", "合计", "身份证号", "奖金"])
ws.append(["张三", 100, "=B2*2", "110101199003071234", 12])
ws.append(["李四", 200, "=B3*2", "110101199003071235", 7])
ws.append(["=A2", 300, 5, "x", 1])
for r in range(2, 5):
    ws.cell(row=r, column=4).number_format = "0"
ws.cell(row=2, column=5).number_format = '"¥"#,##0.00'
ws.cell(row=3, column=5).number_format = "[$¥-804]#,##0.00"
ws.cell(row=4, column=5).number_format = "￥#,##0.00"
wb.save(os.path.join(out, "formulas.xlsx"))

# One cell far right on each of 20,000 rows: a small file over a wide grid.
rows = "".join('<row r="%d"><c r="A%d"><v>%d</v></c><c r="XFD%d"><v>%d</v></c></row>' % (r, r, r, r, r)
               for r in range(1, 20001))
minimal_xlsx(os.path.join(out, "wide.xlsx"), "<worksheet><sheetData>%s</sheetData></worksheet>" % rows)

# A cell, and a shared string, longer than any spreadsheet program writes.
minimal_xlsx(os.path.join(out, "longcell.xlsx"),
             '<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>%s</t></is></c></row></sheetData></worksheet>'
             % ("长" * 40000))
minimal_xlsx(os.path.join(out, "longshared.xlsx"),
             '<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData></worksheet>',
             '<sst><si><t>%s</t></si></sst>' % ("x" * 40000))


# A sheet part of 257 MB that packs into a few hundred KB.
def bomb():
    yield b"<worksheet><sheetData>"
    block = b"<row/>" * (1 << 20)
    for _ in range(257 * (1 << 20) // len(block) + 1):
        yield block
    yield b"</sheetData></worksheet>"


minimal_xlsx(os.path.join(out, "bomb.xlsx"), bomb())
# A sheet part of 2 MB, under the default cap.
minimal_xlsx(os.path.join(out, "twomb.xlsx"),
             "<worksheet><sheetData>%s</sheetData></worksheet>" % ("<row/>" * (2 * (1 << 20) // 6)))
