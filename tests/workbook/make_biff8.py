"""Writes .xls (BIFF8) files byte by byte, for what xlwt cannot write: shared and array formulas, and
columns past 256.

    make_biff8.py DIR             shared.xls into DIR (a filled-down text formula)
    make_biff8.py --wide ROWS OUT ROWS rows, each with a number in column 1 and in column 16384
"""
import struct
import sys

SECTOR = 512
END, FREE, FATSECT, NOSTREAM = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFF


def record(kind, payload):
    return struct.pack("<HH", kind, len(payload)) + payload


def unicode_string(text, length_bytes=2):
    """An XLUnicodeString: compressed when every character is Latin-1, else UTF-16."""
    try:
        chars, flags = text.encode("latin-1"), 0
    except UnicodeEncodeError:
        chars, flags = text.encode("utf-16-le"), 1
    head = struct.pack("<B" if length_bytes == 1 else "<H", len(text))
    return head + bytes([flags]) + chars


def bof(kind):
    return record(0x0809, struct.pack("<HHHHII", 0x0600, kind, 0x0DBB, 0x07CC, 0, 0x06))


EOF = record(0x000A, b"")


def workbook_stream(sheet_name, strings, cells):
    """The Workbook stream: globals with one sheet and a string table, then the sheet's records."""
    sst = struct.pack("<II", len(strings), len(strings)) + b"".join(unicode_string(s) for s in strings)

    def globals_with(position):
        boundsheet = struct.pack("<IBB", position, 0, 0) + unicode_string(sheet_name, 1)
        return bof(0x0005) + record(0x0085, boundsheet) + record(0x00FC, sst) + EOF

    head = globals_with(0)
    return globals_with(len(head)) + bof(0x0010) + cells + EOF


def compound_file(stream):
    """A compound file holding one stream named Workbook, in regular sectors."""
    stream = stream + b"\0" * (max(4096, -(-len(stream) // SECTOR) * SECTOR) - len(stream))
    data_sectors = len(stream) // SECTOR
    fat_sectors = 1
    while fat_sectors * (SECTOR // 4) < data_sectors + 1 + fat_sectors:
        fat_sectors += 1
    if fat_sectors > 109:
        raise SystemExit("stream too large for a header-only allocation table")
    dir_sector = data_sectors
    fat = list(range(1, data_sectors)) + [END, END] + [FATSECT] * fat_sectors
    fat += [FREE] * (fat_sectors * (SECTOR // 4) - len(fat))
    difat = [dir_sector + 1 + i for i in range(fat_sectors)] + [FREE] * (109 - fat_sectors)
    header = (
        bytes.fromhex("d0cf11e0a1b11ae1")
        + b"\0" * 16
        + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6)
        + b"\0" * 6
        + struct.pack("<IIIIIIIII", 0, fat_sectors, dir_sector, 0, 4096, END, 0, END, 0)
        + struct.pack("<109I", *difat)
    )

    def entry(name, kind, child, start, size):
        encoded = (name + "\0").encode("utf-16-le") if name else b""
        return (
            encoded.ljust(64, b"\0")
            + struct.pack("<HBB", len(encoded), kind, 1)
            + struct.pack("<III", NOSTREAM, NOSTREAM, child)
            + b"\0" * 36
            + struct.pack("<III", start, size, 0)
        )

    directory = entry("Root Entry", 5, 1, END, 0) + entry("Workbook", 2, NOSTREAM, 0, len(stream))
    directory += entry("", 0, NOSTREAM, 0, 0) * 2
    return header + stream + directory + struct.pack("<%dI" % len(fat), *fat)


def label_sst(row, col, index):
    return record(0x00FD, struct.pack("<HHHI", row, col, 0, index))


def number(row, col, value):
    return record(0x0203, struct.pack("<HHHd", row, col, 0, value))


def text_formula(row, col, rgce, shared):
    """A FORMULA whose cached result is a string (given by the STRING record that follows)."""
    result = bytes([0, 0, 0, 0, 0, 0, 0xFF, 0xFF])
    flags = 0x0008 if shared else 0
    return record(0x0006, struct.pack("<HHH", row, col, 0) + result + struct.pack("<HI", flags, 0)
                  + struct.pack("<H", len(rgce)) + rgce)


def ptg_exp(row, col):
    return bytes([0x01]) + struct.pack("<HH", row, col)


def shared_fixture(path):
    """A name column filled down from a lookup: the first cell's FORMULA is followed by the shared
    formula's SHRFMLA and only then its STRING; an array formula further down the same."""
    strings = ["姓名", "工资", "编号"]
    lookup = bytes([0x24]) + struct.pack("<HH", 0, 0xC002)  # a cell reference, as good as any
    cells = label_sst(0, 0, 0) + label_sst(0, 1, 1) + label_sst(0, 2, 2)
    names = ["张三", "李四", "王五"]
    for i, name in enumerate(names):
        row = i + 1
        cells += text_formula(row, 0, ptg_exp(1, 0), True)
        if row == 1:
            shrfmla = struct.pack("<HHBBBB", 1, len(names), 0, 0, 0, len(names))
            cells += record(0x04BC, shrfmla + struct.pack("<H", len(lookup)) + lookup)
        cells += record(0x0207, unicode_string(name))
        cells += number(row, 1, 1000.0 * row)
    row = len(names) + 1
    cells += text_formula(row, 0, ptg_exp(row, 0), False)
    array = struct.pack("<HHBBHI", row, row, 0, 0, 0, 0)
    cells += record(0x0221, array + struct.pack("<H", len(lookup)) + lookup)
    cells += record(0x0207, unicode_string("赵六"))
    cells += number(row, 1, 4000.0)
    cells += text_formula(row, 2, ptg_exp(row, 2), False)  # an id as text, from a formula
    cells += record(0x0207, unicode_string("110101199003071234"))
    with open(path, "wb") as f:
        f.write(compound_file(workbook_stream("工资", strings, cells)))


def wide(rows, path):
    strings = ["姓名"]
    cells = bytearray(label_sst(0, 0, 0))
    for r in range(1, rows):
        cells += number(r, 0, float(r))
        cells += number(r, 16383, float(r))
    with open(path, "wb") as f:
        f.write(compound_file(workbook_stream("宽表", strings, bytes(cells))))


if __name__ == "__main__":
    if sys.argv[1] == "--wide":
        wide(int(sys.argv[2]), sys.argv[3])
    else:
        import os

        os.makedirs(sys.argv[1], exist_ok=True)
        shared_fixture(os.path.join(sys.argv[1], "shared.xls"))
