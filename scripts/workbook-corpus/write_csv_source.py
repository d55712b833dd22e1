"""A text table (CSV, UTF-8) whose first lines are empty, as shops export
them, from which LibreOffice and Gnumeric write workbooks with the table in a
lower row: csv-empty-first-lines.csv, and csv-empty-first-lines-western.csv
in Western letters for LibreOffice's Excel 95 files (code page 1252 only).
Usage: write_csv_source.py FOLDER
"""
import csv
import os
import re
import sys

from products import HEADINGS, products
from write_xlsx_sources import western

EMPTY_LINES = 3


def write(path, rows):
    with open(path, "w", encoding="utf-8", newline="") as out:
        out.write("\r\n" * EMPTY_LINES)
        csv.writer(out).writerows(rows)


if __name__ == "__main__":
    rows = [HEADINGS] + [["" if v is None else v for v in row] for row in products(1501, 6)]
    write(os.path.join(sys.argv[1], "csv-empty-first-lines.csv"), rows)
    beyond_1252 = re.compile(r"[^\x00-\xff]+")
    write(os.path.join(sys.argv[1], "csv-empty-first-lines-western.csv"),
          [[beyond_1252.sub(western, v) if isinstance(v, str) else v for v in row] for row in rows])
