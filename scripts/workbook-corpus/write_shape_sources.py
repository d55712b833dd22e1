"""Workbooks in the newer format (xlsxwriter) from which Gnumeric writes the
corpus's tables far down the sheet and products with long gaps between them,
in Excel 97 and Excel 95. Excel-style writers cut the cell table into blocks
of 32 rows, and these shapes leave whole blocks empty or holding only styled
blank cells: the table from A65 (the first block with a cell is the third),
from A100 and A200, from Z100, and gaps of 35 and 100 blank rows.
Usage: write_shape_sources.py FOLDER
"""
import os
import sys

import xlsxwriter

from products import products
from write_xlsx_sources import Sheet

# Each shape: where its headings stand (row, column, from 0), how many
# products follow, and the products after a gap of blank rows, if any.
SHAPES = {
    "table-a65": dict(top=64, left=0, count=30),
    "table-a100-frozen": dict(top=99, left=0, count=30, frozen=True),
    "table-a200": dict(top=199, left=0, count=30),
    "table-z100-frozen": dict(top=99, left=25, count=30, frozen=True),
    "gap-35-blank-rows": dict(top=0, left=0, count=12, gap=35, after=12),
    "gap-100-blank-rows-styled-blanks": dict(top=0, left=0, count=12, gap=100, after=12, styled_blanks=True),
}

FIRST_ID = 8001


def write(path, shape, first_id):
    """One shape's workbook: a products sheet as SHAPES describes it."""
    book = xlsxwriter.Workbook(path)
    s = Sheet(book, "商品", top=shape["top"], left=shape["left"])
    rows = products(first_id, shape["count"] + shape.get("after", 0))
    end = s.products(rows[:shape["count"]])
    if "gap" in shape:
        s.products(rows[shape["count"]:], first_row=end + shape["gap"])
    if shape.get("frozen"):
        # The headings and everything above and left of the names stay in view.
        s.ws.freeze_panes(shape["top"] + 1, shape["left"] + 2)
    if shape.get("styled_blanks"):
        # Styled blank cells in one block of the gap only (rows 65-96 of the
        # sheet); the block of rows 33-64 stays empty.
        grey = book.add_format({"bg_color": "#DDDDDD"})
        for c in (2, 3, 4):
            s.ws.write_blank(end + 60, c, None, grey)
        s.ws.write_blank(end + 70, 6, None, grey)
    book.close()


if __name__ == "__main__":
    folder = sys.argv[1]
    for n, (name, shape) in enumerate(SHAPES.items()):
        write(os.path.join(folder, name + ".xlsx"), shape, FIRST_ID + 100 * n)
