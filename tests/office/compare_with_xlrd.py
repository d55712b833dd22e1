"""The workbook reader's cells against xlrd's, over the whole corpus.

Usage: compare_with_xlrd.py READER MANIFEST [--unpadded COPIES] FOLDER...

Runs the reader on every workbook (.xls) in the folders and their subfolders
and compares its answer, cell by cell, with the cells xlrd reads from the
same sheet: the tab saved in front, or the first worksheet, each as its own
BOF record says (BOUNDSHEET's type aside), as the reader chooses. Texts must be
equal; the reader writes the other cells by its own rules, and they are
compared through them: numbers as numbers (to 15 significant digits, in plain
decimal), dates and times as xlrd's date and time (to the second) in the
reader's forms yyyy-MM-dd, yyyy-MM-dd HH:mm:ss and HH:mm:ss, durations (numbers
under an elapsed-time format such as [h]:mm, which xlrd reads as dates or
numbers) as their whole hours, minutes and seconds, H:mm:ss, booleans as 1 and
0, error values and empty texts as empty cells.

A workbook that ends at the last byte its last sector uses (not padded out
to whole sectors, as some export programs write it) is read by xlrd padded
with zero bytes, which is how Excel and LibreOffice read it.

With --unpadded, COPIES is the folder that scripts/make-unpadded-workbooks
wrote: the unpadded copy of every workbook of the folders. Each copy must be
answered exactly as its padded original, and where the copy's last sector
holds the workbook's own data, the copy cut one byte shorter must be refused
as damaged.

An encrypted workbook that opens without a password (encrypted with the file
format's default password) is decrypted first by msoffcrypto-tool (Debian's
python3-msoffcrypto-tool), and xlrd reads the decrypted copy; one with a
password of its own must be refused by the reader as protected.

The manifest (CSV: file, writer, version, biff, carries) names every
workbook's writer and BIFF version (damaged copies aside, which the reader
must refuse); a workbook missing from it, or whose BIFF
version is not the one named, fails the run. So does a refusal, a difference,
a folder without workbooks, two workbooks of one name, and an exclusion below
whose reason no longer holds.
"""
import csv
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor
from decimal import Decimal

import msoffcrypto
import xlrd
from msoffcrypto.exceptions import InvalidKeyError
from xlrd import compdoc
from xlrd.formatting import std_format_strings

DEFAULT_PASSWORD = "VelvetSweatshop"  # the file format's own, for workbooks that open without one
PROTECTED = 4  # the reader's refusal of a workbook with a password to open it
DAMAGED_REFUSAL = 3

# Workbooks whose cells xlrd cannot read, and why. The run checks that xlrd
# still fails on each (else the entry goes) and that the reader reads it.
XLRD_CANNOT_READ = {
    "gnumeric-long-texts.xls": "Gnumeric goes on with a long cell text in a CONTINUE record without an option byte",
    "gnumeric-excel95-long-texts.xls": "xlrd counts the characters of a formula's Excel 5 text, Excel 5 counts its bytes",
    "gnumeric95-formulas.xls": "xlrd counts the characters of a formula's Excel 5 text, Excel 5 counts its bytes",
    "gnumeric95-long-cell-texts.xls": "Gnumeric goes on with an Excel 5 cell text past 2,080 bytes in CONTINUE records, "
                                      "which xlrd does not join (it cuts a double-byte character)",
    "euro-sign-excel95-cp936-gnumeric.xls": "Python's code page 936 has nothing at 0x80, where Windows' has the euro sign; "
                                            "the reader's tests check its cells",
    "rich-text-run-count-wrapped-excel95-gnumeric.xls": "xlrd does not join an Excel 95 rich text that goes on in CONTINUE "
                                                        "records (6,190 bytes); the reader's tests check its cells",
    "jxl-copy-libreoffice-long-formula-text.xls": "JExcelApi goes on with a formula's text past 8,224 bytes in CONTINUE records "
                                                  "without an option byte, cutting a character in two, which xlrd does not join; "
                                                  "the reader's tests compare it with its original",
    "chart-sheet-listed-as-worksheet-ruby-gem.xls": "the Ruby spreadsheet gem lists a chart sheet as a worksheet, and xlrd stops "
                                                    "at the chart's BOF record; the reader's tests check its cells",
    "xor-obfuscated-gnumeric.xls": "XOR-obfuscated, which xlrd cannot read and msoffcrypto cannot decrypt; "
                                   "the reader's tests compare it with its original",
    "xor-obfuscated-gnumeric-excel95.xls": "XOR-obfuscated, which xlrd cannot read and msoffcrypto cannot decrypt; "
                                           "the reader's tests compare it with its original",
}
DAMAGED = re.compile(r"^damaged-")  # damaged copies, which the reader must refuse
REFUSALS = {1: "cannot open", 2: "not a workbook", 3: "damaged", 4: "protected", 5: "no worksheet"}


def answer(reader, path):
    """The reader's answer: (sheet name, rows by number), or the refusal's kind as a number."""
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
    """The index, among xlrd's sheets, of the one the reader imports: the tab saved
    in front when its own BOF record says worksheet, else the first sheet whose
    BOF record does (BOUNDSHEET's type, which xlrd goes by, aside)."""
    data = open(path, "rb").read()
    document = compdoc.CompDoc(data, logfile=open(os.devnull, "w"))
    stream = document.get_named_stream("Workbook") or document.get_named_stream("Book")
    at, sheets, active = 0, [], None
    while at + 4 <= len(stream):
        kind, length = struct.unpack_from("<HH", stream, at)
        if kind == 0x0085:
            sheets.append((struct.unpack_from("<I", stream, at + 4)[0], stream[at + 9]))
        elif kind == 0x003D and active is None:
            active = struct.unpack_from("<H", stream, at + 14)[0]
        elif kind == 0x000A:
            break
        at += 4 + length

    def worksheet(sheet):
        offset = sheet[0]
        return stream[offset:offset + 2] == b"\x09\x08" and stream[offset + 6:offset + 8] == b"\x10\x00"

    if active is None or active >= len(sheets) or not worksheet(sheets[active]):
        active = next(i for i, sheet in enumerate(sheets) if worksheet(sheet))
    if sheets[active][1] != 0:
        raise ValueError("the sheet imported is not listed as a worksheet, and xlrd leaves it out")
    return sum(1 for _, listed in sheets[:active] if listed == 0)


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


ELAPSED = re.compile(r"\[(h+|m+|s+)\]", re.IGNORECASE)


def is_duration_format(code):
    """Whether a format code counts elapsed time ([h], [mm], [ss] ...) without a year or day."""
    code = re.sub(r'"[^"]*"|\\.', "", code).split(";")[0]
    if not ELAPSED.search(code):
        return False
    return not re.search(r"[yd]", re.sub(r"\[[^]]*\]", "", code), re.IGNORECASE)


def duration_formats(book):
    """The numbers of the workbook's duration formats, its own and the built-in ones."""
    own = {key for key, fmt in book.format_map.items() if is_duration_format(fmt.format_str or "")}
    return own | {key for key, code in std_format_strings.items() if key not in book.format_map and is_duration_format(code)}


def duration_places(plain, sheet_index):
    """The places of the sheet's cells under a duration format (xlrd reads their formats only on request)."""
    book = xlrd.open_workbook(plain, formatting_info=True, logfile=open(os.devnull, "w"))
    sheet = book.sheet_by_index(sheet_index)
    durations = duration_formats(book)
    return {(r, c) for r in range(sheet.nrows) for c in range(sheet.ncols)
            if book.xf_list[sheet.cell_xf_index(r, c)].format_key in durations}


def duration_matches(text, value):
    if value < 0 or value > 2958465:
        return number_matches(text, value)
    total = int(math.floor(value * 86400 + 0.5))
    return text == "%02d:%02d:%02d" % (total // 3600, total // 60 % 60, total % 60)


def cell_matches(text, cell, datemode, duration=False):
    if duration and cell.ctype in (xlrd.XL_CELL_DATE, xlrd.XL_CELL_NUMBER):
        return duration_matches(text, cell.value)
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


def compare_cells(name, book, path, read):
    """Cells compared and the differences between the reader's answer and xlrd's sheet."""
    index = front_sheet_index(path)
    sheet = book.sheet_by_index(index)
    formats = duration_formats(book)
    durations = duration_places(path, index) if any(xf.format_key in formats for xf in book.xf_list) else set()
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
            if not cell_matches(fields[c], cell, book.datemode, (r, c) in durations):
                differences.append("%s row %d column %d: %s, xlrd %s (type %d)" % (
                    name, r + 1, c + 1, shown(fields[c]), shown(cell.value), cell.ctype))
    differences += ["%s row %d: not in xlrd's sheet" % (name, n) for n in rows]
    return compared, differences


def padded_copy(path, folder):
    """The workbook padded with zero bytes to whole sectors, in `folder`; `path` itself when it is so already."""
    data = open(path, "rb").read()
    if len(data) < 512 or data[:8] != b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1":
        return path
    sector = 1 << struct.unpack_from("<H", data, 0x1E)[0]
    short = -(len(data) - min(sector, len(data))) % sector
    if short == 0:
        return path
    padded = os.path.join(folder, "padded-" + os.path.basename(path))
    with open(padded, "wb") as f:
        f.write(data + b"\0" * short)
    return padded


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


def check(reader, path):
    """One workbook: (its BIFF version or None, cells compared, a refusal's kind or None, problems)."""
    name = os.path.basename(path)
    try:
        read = answer(reader, path)
    except (subprocess.CalledProcessError, ValueError, struct.error) as e:
        return None, 0, None, ["%s: no answer from the reader: %s" % (name, e)]
    refused = read if isinstance(read, int) else None
    if DAMAGED.match(name):
        return None, 0, refused, [] if refused else ["%s: damaged, but the reader reads it" % name]
    with tempfile.TemporaryDirectory() as scratch:
        whole = padded_copy(path, scratch)
        plain = decrypted_copy(whole, scratch) if name not in XLRD_CANNOT_READ and encrypted(whole) else whole
        if plain is None:  # a password to open it
            return None, 0, None, [] if refused == PROTECTED else ["%s: a password to open it, but not refused as protected" % name]
        if refused:
            return None, 0, refused, ["%s: the reader refuses it (%d, %s)" % (name, refused, REFUSALS.get(refused, "?"))]
        return compare_with(name, path, plain, read)


def compare_with(name, path, plain, read):
    """The reader's answer against xlrd's reading of `plain`, the workbook decrypted."""
    biff = None
    try:
        book = xlrd.open_workbook(plain, logfile=open(os.devnull, "w"))
        biff = {80: "8", 70: "5", 50: "5"}.get(book.biff_version, str(book.biff_version))  # as the manifest has it
        compared, differences = compare_cells(name, book, plain, read)
    except Exception as e:  # noqa: BLE001 - any failure of xlrd is reported as this workbook's
        compared, differences = 0, ["%s: xlrd: %s: %s" % (name, type(e).__name__, e)]
    if name in XLRD_CANNOT_READ:
        if not differences:
            return None, compared, None, ["%s: listed as one xlrd cannot read, but xlrd reads it as the reader does" % name]
        return None, 0, None, []
    return biff, compared, None, differences


def check_copy(reader, row, folder):
    """One unpadded copy against its original: (cut copies refused, problems)."""
    if not row["copy"]:
        return 0, [] if row["last_sector"].startswith("not padded") else ["%s: no unpadded copy: %s" % (row["original"], row["last_sector"])]
    copy = os.path.join(folder, row["copy"])
    try:
        original, unpadded = answer(reader, row["original"]), answer(reader, copy)
    except (subprocess.CalledProcessError, ValueError, struct.error) as e:
        return 0, ["%s: no answer from the reader: %s" % (copy, e)]
    problems = []
    if unpadded != original:
        problems.append("%s (unpadded, its last sector %s): read otherwise than its padded file (%s)" % (
            row["copy"], row["last_sector"], unpadded if isinstance(unpadded, int) else "other cells"))
    if not row["cut_inside_workbook_refused"]:
        return 0, problems
    with tempfile.TemporaryDirectory() as scratch:
        cut = os.path.join(scratch, row["copy"])
        with open(copy, "rb") as f, open(cut, "wb") as out:
            out.write(f.read()[:-1])
        try:
            refused = answer(reader, cut)
        except (subprocess.CalledProcessError, ValueError, struct.error) as e:
            return 0, problems + ["%s cut one byte inside the workbook: no answer from the reader: %s" % (row["copy"], e)]
    if refused != DAMAGED_REFUSAL:
        problems.append("%s cut one byte inside the workbook: not refused as damaged" % row["copy"])
        return 0, problems
    return 1, problems


def unpadded_copies(reader, folder, pool):
    """Every unpadded copy against its original; the problems found."""
    listing = os.path.join(folder, "copies.csv")
    if not os.path.exists(listing):
        return ["%s: no unpadded copies (scripts/make-unpadded-workbooks writes them)" % folder]
    with open(listing, encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    results = list(pool.map(check_copy, [reader] * len(rows), rows, [folder] * len(rows)))
    problems = [line for _, lines in results for line in lines]
    copies = sum(1 for r in rows if r["copy"])
    print("unpadded copies: %d of %d workbooks, %d with problems (below); "
          "%d cut one byte inside the workbook's data, refused as damaged" % (
              copies, len(rows), sum(1 for _, lines in results if lines), sum(n for n, _ in results)))
    return problems


def workbooks(folders):
    found, problems = {}, []
    for folder in folders:
        paths = [os.path.join(d, f) for d, _, files in os.walk(folder) for f in files if f.endswith(".xls")]
        if not paths:
            problems.append("%s: no workbooks (scripts/fetch-workbook-corpus fetches Debian's)" % folder)
        for path in paths:
            name = os.path.basename(path)
            if name in found:
                problems.append("%s: two workbooks of this name, %s and %s" % (name, found[name], path))
            found[name] = path
    return found, problems


def main(reader, manifest_path, folders, copies=None):
    with open(manifest_path, encoding="utf-8") as f:
        manifest = {row["file"]: row for row in csv.DictReader(f)}
    found, problems = workbooks(folders)
    names = sorted(found, key=str.lower)
    with ProcessPoolExecutor() as pool:
        results = list(pool.map(check, [reader] * len(names), [found[n] for n in names]))
        if copies:
            problems += unpadded_copies(reader, copies, pool)
    total, compared_books, refused, differing, writers = 0, 0, [], 0, set()
    for name, (biff, compared, refusal, lines) in zip(names, results):
        entry = manifest.get(name)
        if entry is None and not DAMAGED.match(name):
            lines = lines + ["%s: not in the manifest %s" % (name, manifest_path)]
        elif entry:
            writers.add(entry["writer"])
            if biff and entry["biff"] != biff:
                lines = lines + ["%s: BIFF %s, the manifest says %s" % (name, biff, entry["biff"])]
        if DAMAGED.match(name):
            print("not compared: %s (damaged: the reader refuses it)" % name)
        elif name in XLRD_CANNOT_READ and not lines:
            print("not compared: %s (%s; the reader reads it)" % (name, XLRD_CANNOT_READ[name]))
        else:
            writer = entry["writer"] if entry else "?"
            status = "the same (%s, BIFF %s)" % (writer, biff) if not lines else "%d differ" % len(lines)
            if not lines and biff is None:  # only a workbook with a password to open it gives no cells
                status = "a password to open it, refused as protected (%s)" % writer
            print("%s: %d cells, %s" % (name, compared, status))
            compared_books += 1
        for line in lines[:30]:
            print("  " + line)
        if refusal and not DAMAGED.match(name):
            refused.append(name)
        elif lines:
            differing += 1
        total += compared
    for line in problems:
        print(line)
    verdict = "none refused, all the same" if not refused and not differing else "%d refused, %d with differences" % (len(refused), differing)
    if problems:
        verdict += ", and %d further problems above (folders, names, unpadded copies)" % len(problems)
    print("corpus: %d workbooks from %d writers, %d cells compared, %s" % (len(names), len(writers), total, verdict))
    return 1 if refused or differing or problems or not names else 0


if __name__ == "__main__":
    args = sys.argv[3:]
    copies = None
    if args[:1] == ["--unpadded"]:
        copies, args = args[1], args[2:]
    sys.exit(main(sys.argv[1], sys.argv[2], args, copies))
