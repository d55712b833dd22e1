"""The corpus's workbooks written by xlwt. Usage: write_xlwt.py OUT_FOLDER"""
import datetime
import os
import struct
import sys

import xlwt

from products import CHINESE_DATE_FORMATS, HEADINGS, LONG_TEXT, products

PRICE_COLUMN, MEMBER_COLUMN, CATEGORY_COLUMN, REMARK_COLUMN = 6, 7, 13, 14


def bmp(path, width, height, bgr):
    """A small one-coloured 24-bit BMP picture (xlwt takes no other kind)."""
    row = bytes(bgr) * width + b"\x00" * ((4 - width * 3 % 4) % 4)
    pixels = row * height
    with open(path, "wb") as out:
        out.write(b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54))
        out.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0) + pixels)


def products_sheet(book, name):
    sheet = book.add_sheet(name, cell_overwrite_ok=True)
    for c, heading in enumerate(HEADINGS):
        sheet.write(0, c, heading)
    return sheet


def put(sheet, r, row):
    for c, value in enumerate(row):
        if value is not None:
            sheet.write(r, c, value)


def put_products(sheet, first_id, count, first_row=1):
    rows = products(first_id, count)
    for r, row in enumerate(rows, start=first_row):
        put(sheet, r, row)
    return rows


def merged_picture_frozen(folder):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = products_sheet(book, "商品")
    rows = put_products(sheet, 4101, 6)
    sheet.write_merge(1, 2, REMARK_COLUMN, REMARK_COLUMN, "两件同价")
    sheet.write_merge(3, 5, CATEGORY_COLUMN, CATEGORY_COLUMN, "粮油")
    picture = os.path.join(folder, "logo.bmp")
    bmp(picture, 24, 16, (30, 30, 200))
    sheet.insert_bitmap(picture, len(rows) + 3, 1)
    os.remove(picture)
    sheet.set_panes_frozen(True)
    sheet.set_horz_split_pos(1)
    sheet.set_vert_split_pos(2)
    book.save(os.path.join(folder, "xlwt-merged-picture-frozen.xls"))


def hidden_grouped_rows_page_setup(folder):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = products_sheet(book, "商品")
    put_products(sheet, 4201, 8)
    sheet.row(3).hidden = True
    for r in (5, 6, 7):
        sheet.row(r).level = 1
    sheet.row(7).hidden = True
    sheet.portrait = False
    sheet.paper_size_code = 9
    sheet.left_margin, sheet.top_margin = 0.5, 0.8
    # xlwt's setters fail on non-ASCII texts under Python 3: set what they would.
    sheet._Worksheet__header_str = "&C商品价格表"
    sheet._Worksheet__footer_str = "&R第 &P 页"
    sheet.col(1).width = 24 * 256
    book.save(os.path.join(folder, "xlwt-hidden-grouped-rows-page-setup.xls"))


def rich_text_dates_formulas(folder):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = products_sheet(book, "商品")
    rows = put_products(sheet, 4301, len(CHINESE_DATE_FORMATS) + 1)
    bold = xlwt.easyfont("bold on")
    red = xlwt.easyfont("color_index red")
    name = rows[0][1]
    sheet.write_rich_text(1, 1, ((name[:2], bold), (name[2:], red)))
    when = datetime.datetime(2024, 3, 8, 9, 30)
    for r, fmt in enumerate(CHINESE_DATE_FORMATS, start=2):
        sheet.write(r, REMARK_COLUMN, when + datetime.timedelta(days=r), xlwt.easyxf(num_format_str=fmt))
    end = len(rows) + 1
    sheet.write(end, 0, rows[-1][0] + 1)
    sheet.write(end, 1, "合计")
    sheet.write(end, PRICE_COLUMN, xlwt.Formula("SUM(G2:G%d)" % end))
    book.save(os.path.join(folder, "xlwt-rich-text-chinese-dates-formula.xls"))


def empty_and_styled_rows(folder):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = products_sheet(book, "商品")
    layout = [1, 2, 4, 8, 9, 12]
    for r, row in zip(layout, products(4401, len(layout))):
        put(sheet, r, row)
    grey = xlwt.easyxf("pattern: pattern solid, fore_colour gray25")
    sheet.row(3).height_mismatch = True
    sheet.row(3).height = 600
    sheet.row(5).set_style(grey)
    sheet.row(6).hidden = True
    sheet.row(14).height_mismatch = True
    sheet.row(14).height = 500
    sheet.write(16, 3, None, grey)
    book.save(os.path.join(folder, "xlwt-empty-and-styled-rows.xls"))


def several_sheets_long_texts(folder):
    """Three sheets; the second, saved in front, holds long texts."""
    book = xlwt.Workbook(encoding="utf-8")
    for n, name in enumerate(["饮料", "粮油", "日用"]):
        sheet = products_sheet(book, name)
        put_products(sheet, 4500 + 10 * n, 4)
        if n == 1:
            sheet.write(2, REMARK_COLUMN, LONG_TEXT)
            sheet.write(4, REMARK_COLUMN, LONG_TEXT[::-1])
            sheet.set_selected(True)
    book.set_active_sheet(1)
    book.save(os.path.join(folder, "xlwt-several-sheets-long-texts.xls"))


# The tables of the shapes below. xlwt writes of the objects only pictures
# and merged ranges (whose cells it writes as blank cells).

def products_at(book, name, top, left, first_id, count):
    """A products sheet with the headings at `top`, `left`; the row after the products."""
    sheet = book.add_sheet(name, cell_overwrite_ok=True)
    for c, heading in enumerate(HEADINGS):
        sheet.write(top, left + c, heading)
    for r, row in enumerate(products(first_id, count), start=top + 1):
        for c, value in enumerate(row):
            if value is not None:
                sheet.write(r, left + c, value)
    return sheet, top + 1 + count


def pictures_merged_inside_below(sheet, top, left, end, picture):
    sheet.write_merge(top + 1, top + 2, left + REMARK_COLUMN, left + REMARK_COLUMN, "两件同价")
    sheet.insert_bitmap(picture, top + 2, left + 4, 8, 2)
    sheet.write_merge(end + 3, end + 3, left, left + 2)
    sheet.insert_bitmap(picture, end + 4, left + 1)


def table_a1_objects_inside_below(folder, picture):
    book = xlwt.Workbook(encoding="utf-8")
    sheet, end = products_at(book, "商品", 0, 0, 4601, 6)
    pictures_merged_inside_below(sheet, 0, 0, end, picture)
    right = len(HEADINGS) + 1
    sheet.write_merge(4, 5, right, right + 1)
    sheet.insert_bitmap(picture, 7, right)
    book.save(os.path.join(folder, "xlwt-table-a1-objects-inside-below.xls"))


def table_c4_objects_above_left_inside_below(folder, picture):
    book = xlwt.Workbook(encoding="utf-8")
    sheet, end = products_at(book, "商品", 3, 2, 4611, 6)
    sheet.write_merge(0, 0, 4, 7)
    sheet.insert_bitmap(picture, 0, 9)
    sheet.write_merge(10, 11, 0, 1)
    sheet.insert_bitmap(picture, 7, 0)
    pictures_merged_inside_below(sheet, 3, 2, end, picture)
    book.save(os.path.join(folder, "xlwt-table-c4-objects-above-left-inside-below.xls"))


def table_c3_empty_sheet_before(folder, _):
    book = xlwt.Workbook(encoding="utf-8")
    book.add_sheet("空白").set_selected(False)
    sheet, _ = products_at(book, "商品", 2, 2, 4621, 6)
    sheet.set_selected(True)
    book.set_active_sheet(1)
    book.save(os.path.join(folder, "xlwt-table-c3-empty-sheet-before.xls"))


def empty_sheet_in_front(folder, _):
    book = xlwt.Workbook(encoding="utf-8")
    book.add_sheet("空白")
    products_at(book, "商品", 0, 0, 4631, 6)
    book.save(os.path.join(folder, "xlwt-empty-sheet-in-front.xls"))


if __name__ == "__main__":
    out = sys.argv[1]
    for write in (merged_picture_frozen, hidden_grouped_rows_page_setup, rich_text_dates_formulas,
                  empty_and_styled_rows, several_sheets_long_texts):
        write(out)
    bitmap = os.path.join(out, "shapes.bmp")
    bmp(bitmap, 24, 16, (30, 160, 30))
    for write in (table_a1_objects_inside_below, table_c4_objects_above_left_inside_below,
                  table_c3_empty_sheet_before, empty_sheet_in_front):
        write(out, bitmap)
    os.remove(bitmap)
