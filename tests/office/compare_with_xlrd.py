"""The workbook reader's cells against xlrd's, workbook by workbook.

Runs the reader (its first argument) on every workbook in a folder (the
second) and compares its answer, cell by cell, with the cells xlrd reads
from the same sheet: the tab saved in front, or the first worksheet. Texts
must be equal; the reader writes the other cells by its own rules, and they
are compared through them: numbers as numbers (to 15 significant digits, in
plain decimal), dates and times as xlrd's date and time (to the second) in
the reader's forms yyyy-MM-dd, yyyy-MM-dd HH:mm:ss and HH:mm:ss, booleans as
1 and 0, error values and empty texts as empty cells. Every difference is printed, and any
one fails the run.

An encrypted workbook that opens without a password (encrypted with the file
format's default password) is decrypted first by msoffcrypto-tool (Debian's
python3-msoffcrypto-tool), and xlrd reads the decrypted copy; one with a
password of its own must be refused by the reader as protected.
"""
import os
import re
import struct
import subprocess
import sys
import tempfile
from decimal import Decimal

import xlrd
from xlrd import compdoc

try:
    import msoffcrypto
    from msoffcrypto.exceptions import InvalidKeyError
except ImportError:  # encrypted workbooks are then left uncompared
    msoffcrypto = None

DEFAULT_PASSWORD = "VelvetSweatshop"  # the file format's own, for workbooks that open without one
PROTECTED = 4  # the reader's refusal of a workbook with a password to open it

# Workbooks that xlrd cannot read, and why; the reader's tests check them.
XLRD_CANNOT_READ = {
    "gnumeric-long-texts.xls": "Gnumeric goes on with a long cell text in a CONTINUE record without an option byte",
    "gnumeric-excel95-long-texts.xls": "xlrd counts the characters of a formula's Excel 5 text, Excel 5 counts its bytes",
    "xor-obfuscated-gnumeric.xls": "XOR-obfuscated, which msoffcrypto cannot decrypt; the reader's tests compare it with its original",
    "xor-obfuscated-gnumeric-excel95.xls": "XOR-obfuscated, which msoffcrypto cannot decrypt; the reader's tests compare it with its original",
}
DAMAGED = re.compile(r"^damaged-")  # damaged copies, which the reader must refuse


def answer(reader, path):
    """The reader's answer: the sheet's name and its rows by number, or its refusal's number."""
    out = subprocess.run([reader, path], capture_output=True, check=True).stdout
    if out[:8] != b"TVXLS\x02\x00\x00":
        raise ValueError("not an answer")
    at, sheet, rows = 8, None, {}
    while True:
        tag, count, value = struct.unpack_from("<HHI", out, at)
        at += 8
        if tag == 4:
            sheet = out[at:at + 2 * value].decode("utf-16-le")
            at += 2 * value
        elif tag == 1:
            fields = []
            for _ in range(count):
                (length,) = struct.unpack_from("<I", out, at)
                fields.append(out[at + 4:at + 4 + 2 * length].decode("utf-16-le", "surrogatepass"))
                at += 4 + 2 * length
            rows[value] = fields
        elif tag == 2:
            return sheet, rows
        else:
            return count


def front_sheet_index(path):
    """The index, among the worksheets, of the one saved in front (else the first)."""
    data = open(path, "rb").read()
    document = compdoc.CompDoc(data, logfile=open(os.devnull, "w"))
    stream = document.get_named_stream("Workbook") or document.get_named_stream("Book")
    at, kinds, active = 0, [], None
    while at + 4 <= len(stream):
        kind, length = struct.unpack_from("<HH", stream, at)
        if kind == 0x0085:
            kinds.append(stream[at + 9])
        elif kind == 0x003D and active is None:
            active = struct.unpack_from("<H", stream, at + 14)[0]
        elif kind == 0x000A:
            break
        at += 4 + length
    if active is None or active >= len(kinds) or kinds[active] != 0:
        active = kinds.index(0)
    return sum(1 for k in kinds[:active] if k == 0)


def number_matches(text, value):
    if not re.fullmatch(r"-?\d+(\.\d+)?", text):
        return False
    return Decimal(text) == Decimal("%.15g" % value) or (value == int(value) and abs(value) < 1e18 and text == str(int(value)))


def date_matches(text, value, datemode):
    try:
        y, mo, d, h, mi, s = xlrd.xldate_as_tuple(value, datemode)  # to the second, as the reader rounds
    except xlrd.xldate.XLDateError:
        return number_matches(text, value)  # no date xlrd can tell: the reader's number, if it shows one
    # Day 0, which xlrd leaves without a date, is the day before the first.
    day = "%04d-%02d-%02d" % (y, mo, d) if y else ("1899-12-31" if datemode == 0 else "1904-01-01")
    time = "%02d:%02d:%02d" % (h, mi, s)
    return text in (day, day + " " + time, time)


def cell_matches(text, cell, datemode):
    if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK, xlrd.XL_CELL_ERROR):
        return text == ""
    if cell.ctype == xlrd.XL_CELL_TEXT:  # an empty text too
        return text == cell.value
    if cell.ctype == xlrd.XL_CELL_BOOLEAN:
        return text == ("1" if cell.value else "0")
    if cell.ctype == xlrd.XL_CELL_DATE:
        return date_matches(text, cell.value, datemode)
    return number_matches(text, cell.value)


def shown(value):
    value = str(value)
    return repr(value if len(value) <= 40 else value[:40] + "…(%d)" % len(value))


def encrypted(path):
    try:
        xlrd.open_workbook(path, on_demand=True, logfile=open(os.devnull, "w"))
    except xlrd.XLRDError as e:
        return "encrypted" in str(e)
    return False


def decrypted_copy(path, folder):
    """The workbook decrypted with the default password, in `folder`; None when it has a password of its own."""
    plain = os.path.join(folder, os.path.basename(path))
    with open(path, "rb") as f, open(plain, "wb") as out:
        book = msoffcrypto.OfficeFile(f)
        try:
            book.load_key(password=DEFAULT_PASSWORD)
        except InvalidKeyError:
            return None
        book.decrypt(out)
    return plain


def compare(reader, path, plain):
    """Cells compared and the differences, as lines; xlrd reads `plain`, the workbook decrypted."""
    name = os.path.basename(path)
    book = xlrd.open_workbook(plain, logfile=open(os.devnull, "w"))
    sheet = book.sheet_by_index(front_sheet_index(plain))
    read = answer(reader, path)
    if not isinstance(read, tuple):
        return 0, ["%s: the reader refuses it" % name]
    sheet_name, rows = read
    differences = [] if sheet_name == sheet.name else ["%s: sheet %r, xlrd %r" % (name, sheet_name, sheet.name)]
    compared = 0
    for r in range(sheet.nrows):
        cells = sheet.row(r)
        while cells and cell_matches("", cells[-1], book.datemode):  # the reader leaves empty cells off the end
            cells.pop()
        fields = rows.pop(r + 1, [])
        if len(fields) != len(cells):
            differences.append("%s row %d: %d cells, xlrd %d" % (name, r + 1, len(fields), len(cells)))
        for c, cell in enumerate(cells[:len(fields)]):
            compared += 1
            if not cell_matches(fields[c], cell, book.datemode):
                differences.append("%s row %d column %d: %s, xlrd %s (type %d)" % (
                    name, r + 1, c + 1, shown(fields[c]), shown(cell.value), cell.ctype))
    differences += ["%s row %d: not in xlrd's sheet" % (name, n) for n in rows]
    return compared, differences


def main(reader, folder):
    total, books, failed = 0, 0, False
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".xls"):
            continue
        if DAMAGED.match(name):
            print("not compared: %s (damaged: the reader refuses it)" % name)
            continue
        if name in XLRD_CANNOT_READ:
            print("not compared: %s (%s)" % (name, XLRD_CANNOT_READ[name]))
            continue
        path = os.path.join(folder, name)
        if encrypted(path) and msoffcrypto is None:
            print("not compared: %s (encrypted, and msoffcrypto-tool is not installed)" % name)
            continue
        with tempfile.TemporaryDirectory() as scratch:
            try:
                plain = decrypted_copy(path, scratch) if encrypted(path) else path
                if plain is None:
                    refused = answer(reader, path) == PROTECTED
                    print("%s: a password to open it, %s" % (name, "refused as protected" if refused else "NOT refused as protected"))
                    failed = failed or not refused
                    continue
                compared, differences = compare(reader, path, plain)
            except Exception as e:  # noqa: BLE001 - any failure is reported as this workbook's
                compared, differences = 0, ["%s: %s: %s" % (name, type(e).__name__, e)]
            book = xlrd.open_workbook(plain, on_demand=True, logfile=open(os.devnull, "w")) if not differences else None
        version = "Excel %s" % {80: "97", 70: "95", 50: "5"}.get(book.biff_version, "?") if book else ""
        print("%s: %d cells, %s" % (name, compared, "the same" + (" (%s)" % version if version else "") if not differences else "%d differ" % len(differences)))
        for line in differences[:30]:
            print("  " + line)
        failed = failed or bool(differences)
        total += compared
        books += 1
    print("xlrd: %d workbooks, %d cells compared%s" % (books, total, ", some differ" if failed else ", all the same"))
    return 1 if failed or books == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
