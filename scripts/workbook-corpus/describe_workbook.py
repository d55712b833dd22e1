"""What a workbook's records tell of its writer, for the corpus's manifest.

For each workbook named: its BIFF version (the globals' BOF), the build and
year in that BOF, the Excel version that last saved it (BIFF8 BOFs keep
one), the WRITEACCESS user name, the code page, and the record types of
Excel 2007 on (0x0800-0x08FF, BOF 0x0809 aside) that it holds.
Usage: describe_workbook.py WORKBOOK...
"""
import struct
import sys

from xlrd import compdoc

LAST_SAVED_BY = {0: "97", 1: "2000", 2: "2002", 3: "2003", 4: "2007", 6: "2010", 7: "2013"}


def records(path):
    document = compdoc.CompDoc(open(path, "rb").read(), logfile=sys.stderr)
    stream = document.get_named_stream("Workbook") or document.get_named_stream("Book")
    at = 0
    while at + 4 <= len(stream):
        kind, length = struct.unpack_from("<HH", stream, at)
        yield kind, stream[at + 4:at + 4 + length]
        at += 4 + length


def describe(path):
    facts, newer, in_globals = {}, set(), True
    for kind, data in records(path):
        if kind == 0x0809 and "biff" not in facts:
            version, _, build, year = struct.unpack_from("<HHHH", data)
            facts["biff"] = {0x0600: "8", 0x0500: "5"}.get(version, hex(version))
            facts["build"] = "%d/%d" % (build, year)
            if len(data) >= 16:
                facts["last saved by Excel"] = LAST_SAVED_BY.get(data[13] & 0x0F, "?")
        elif kind == 0x005C and in_globals and data:
            count = data[0] if facts.get("biff") == "5" else struct.unpack_from("<H", data)[0]
            text = data[1:1 + count] if facts.get("biff") == "5" else (
                data[3:3 + 2 * count].decode("utf-16-le", "replace") if data[2] & 1 else data[3:3 + count])
            facts["user"] = (text if isinstance(text, str) else text.decode("latin-1")).strip()
        elif kind == 0x0042 and in_globals:
            facts["code page"] = struct.unpack_from("<H", data)[0]
        elif kind == 0x000A:
            in_globals = False
        elif 0x0800 <= kind <= 0x08FF and kind != 0x0809:
            newer.add(kind)
    if newer:
        facts["Excel 2007+ records"] = " ".join("0x%04X" % k for k in sorted(newer))
    return facts


if __name__ == "__main__":
    for path in sys.argv[1:]:
        print("%s: %s" % (path.rsplit("/", 1)[-1], "; ".join("%s %s" % kv for kv in describe(path).items())))
