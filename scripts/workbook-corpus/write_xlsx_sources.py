"""Workbooks in the newer format (xlsxwriter) from which LibreOffice and
Gnumeric write the corpus's Excel 97 and Excel 95 files: one per thing that
real sheets carry, and a copy of each in Western letters (NAME-western.xlsx)
for LibreOffice's Excel 95 files, which it writes in code page 1252 only.
Usage: write_xlsx_sources.py FOLDER
"""
import datetime
import os
import re
import struct
import sys
import zipfile
import zlib

import xlsxwriter

from products import CHINESE_DATE_FORMATS, HEADINGS, LONG_TEXT, products

PRICE_COLUMN, MEMBER_COLUMN, REMARK_COLUMN = 6, 7, 14


def png(width, height, rgb):
    """A small one-coloured PNG picture."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class Sheet:
    """A products sheet: the headings in row `top`, column `left` (row 0,
    column 0 unless told), then products from a row on."""

    def __init__(self, book, name, top=0, left=0):
        self.book, self.ws, self.top, self.left = book, book.add_worksheet(name), top, left
        for c, heading in enumerate(HEADINGS):
            self.ws.write_string(top, left + c, heading)

    def product(self, r, row, formats=None):
        for c, value in enumerate(row):
            fmt = (formats or {}).get(c)
            if value is None:
                continue
            if isinstance(value, str):
                self.ws.write_string(r, self.left + c, value, fmt)
            else:
                self.ws.write_number(r, self.left + c, value, fmt)

    def products(self, rows, first_row=None):
        first_row = self.top + 1 if first_row is None else first_row
        for r, row in enumerate(rows, start=first_row):
            self.product(r, row)
        return first_row + len(rows)


def merged_notes(path):
    book = xlsxwriter.Workbook(path)
    s = Sheet(book, "商品")
    rows = products(101, 6)
    s.products(rows)
    centre = book.add_format({"align": "center", "valign": "vcenter"})
    # One remark for two products, one category over three rows.
    s.ws.merge_range(1, REMARK_COLUMN, 2, REMARK_COLUMN, "两件同价", centre)
    s.ws.merge_range(3, 13, 5, 13, "粮油", centre)
    s.ws.merge_range(6, 11, 6, 12, "李明 FS", centre)
    s.ws.write_comment(1, 1, "畅销品，注意补货")
    s.ws.write_comment(4, 6, "价格已核对（张伟）")
    s.ws.write_comment(8, 2, "空单元格上的批注")
    book.close()


def pictures_chart(path):
    book = xlsxwriter.Workbook(path)
    s = Sheet(book, "商品")
    end = s.products(products(201, 6))
    picture = os.path.join(os.path.dirname(path), "logo.png")
    with open(picture, "wb") as out:
        out.write(png(24, 16, (200, 30, 30)))
    s.ws.insert_image(end + 1, 1, picture)
    chart = book.add_chart({"type": "column"})
    chart.add_series({"name": "零售价", "categories": ["商品", 1, 1, end - 1, 1], "values": ["商品", 1, PRICE_COLUMN, end - 1, PRICE_COLUMN]})
    chart.set_title({"name": "价格"})
    s.ws.insert_chart(end + 1, 4, chart)
    book.close()


def filter_validation_formats(path):
    book = xlsxwriter.Workbook(path)
    s = Sheet(book, "商品")
    end = s.products(products(301, 7))
    s.ws.autofilter(0, 0, end - 1, len(HEADINGS) - 1)
    s.ws.data_validation(1, 3, end + 20, 3, {"validate": "list", "source": ["袋", "瓶", "桶", "包"]})
    s.ws.data_validation(1, PRICE_COLUMN, end + 20, PRICE_COLUMN, {"validate": "decimal", "criteria": ">=", "value": 0})
    red = book.add_format({"font_color": "#9C0006", "bg_color": "#FFC7CE"})
    s.ws.conditional_format(1, PRICE_COLUMN, end - 1, PRICE_COLUMN, {"type": "cell", "criteria": ">", "value": 30, "format": red})
    s.ws.conditional_format(1, 1, end - 1, 1, {"type": "text", "criteria": "containing", "value": "油", "format": red})
    book.close()


def hidden_grouped_frozen(path):
    """A hidden sheet first, the products sheet in front, hidden and grouped rows, frozen panes."""
    book = xlsxwriter.Workbook(path)
    hidden = book.add_worksheet("隐藏")
    hidden.write_string(0, 0, "不该读到")
    hidden.hide()
    s = Sheet(book, "商品")
    s.products(products(401, 8))
    s.ws.set_row(3, None, None, {"hidden": True})
    for r in (5, 6, 7):
        s.ws.set_row(r, None, None, {"level": 1, "hidden": r == 7})
    s.ws.freeze_panes(1, 2)
    s.ws.activate()
    book.add_worksheet("其他").write_string(0, 0, "不该读到")
    book.close()


def page_setup(path):
    book = xlsxwriter.Workbook(path)
    s = Sheet(book, "商品")
    end = s.products(products(501, 6))
    s.ws.set_landscape()
    s.ws.set_paper(9)
    s.ws.set_margins(left=0.5, right=0.5, top=0.8, bottom=0.8)
    s.ws.set_header("&C商品价格表")
    s.ws.set_footer("&L&D&R第 &P 页")
    s.ws.print_area(0, 0, end - 1, len(HEADINGS) - 1)
    s.ws.repeat_rows(0)
    s.ws.fit_to_pages(1, 0)
    s.ws.set_column(1, 1, 24)
    book.close()


def rich_text_dates(path):
    book = xlsxwriter.Workbook(path)
    s = Sheet(book, "商品")
    rows = products(601, len(CHINESE_DATE_FORMATS) + 1)
    s.products(rows)
    bold, red = book.add_format({"bold": True}), book.add_format({"font_color": "red"})
    s.ws.write_rich_string(1, 1, bold, rows[0][1][:2], rows[0][1][2:])
    s.ws.write_rich_string(2, 1, rows[1][1][:2], red, rows[1][1][2:])
    s.ws.write_rich_string(3, REMARK_COLUMN, "新品", red, "上架", bold, "促销")
    # The remarks of the others: a date and time in a shop's formats.
    when = datetime.datetime(2024, 3, 8, 9, 30)
    for r, fmt in enumerate(CHINESE_DATE_FORMATS, start=2):
        s.ws.write_datetime(r, REMARK_COLUMN if r != 3 else 13, when + datetime.timedelta(days=r), book.add_format({"num_format": fmt}))
    book.close()


def several_sheets(path):
    """Three sheets of products; the second one is saved in front."""
    book = xlsxwriter.Workbook(path)
    for n, name in enumerate(["饮料", "粮油", "日用"]):
        s = Sheet(book, name)
        s.products(products(700 + 10 * n, 4))
        if n == 1:
            s.ws.activate()
    book.close()


def empty_and_styled_rows(path):
    """Rows with only a height or a style, hidden rows, empty rows between products."""
    book = xlsxwriter.Workbook(path)
    s = Sheet(book, "商品")
    rows = products(801, 6)
    grey = book.add_format({"bg_color": "#DDDDDD"})
    layout = [1, 2, 4, 8, 9, 12]  # one empty row, then three, then two
    for r, row in zip(layout, rows):
        s.product(r, row)
    s.ws.set_row(3, 30)          # only a height
    s.ws.set_row(5, None, grey)  # only a style
    s.ws.set_row(6, None, None, {"hidden": True})
    s.ws.set_row(9, None, None, {"hidden": True})  # a hidden product
    s.ws.set_row(14, 25)         # a height after the last product
    s.ws.write_blank(16, 3, None, grey)  # a styled empty cell below
    book.close()


def formulas(path):
    book = xlsxwriter.Workbook(path)
    s = Sheet(book, "商品")
    rows = products(901, 6)
    end = s.products(rows)
    for r in range(1, end):
        price = rows[r - 1][PRICE_COLUMN]
        s.ws.write_formula(r, MEMBER_COLUMN, "=ROUND(G%d*0.9,2)" % (r + 1), None, round(price * 0.9, 2))
        s.ws.write_formula(r, 12, '="HH"&TEXT(A%d,"0000")' % (r + 1), None, "HH%04d" % rows[r - 1][0])
    s.ws.write_formula(end, 0, "=MAX(A2:A%d)+1" % end, None, rows[-1][0] + 1)
    s.ws.write_formula(end, 1, '=B2&"（合计）"', None, rows[0][1] + "（合计）")
    s.ws.write_formula(end, PRICE_COLUMN, "=SUM(G2:G%d)" % end, None, sum(r[PRICE_COLUMN] for r in rows))
    book.close()


def long_texts(path):
    book = xlsxwriter.Workbook(path)
    s = Sheet(book, "商品")
    rows = products(1001, 5)
    rows[1][REMARK_COLUMN] = LONG_TEXT
    rows[3][REMARK_COLUMN] = LONG_TEXT[::-1]
    s.products(rows)
    book.close()


# The tables of the shapes below: where they start, and objects of every kind
# above, left of, inside and below them. The rows and columns around a table
# hold no cells unless an object needs one (a hyperlink's text, a merged
# range's blank cells).

def picture(folder, name, rgb):
    path = os.path.join(folder, name)
    with open(path, "wb") as out:
        out.write(png(24, 16, rgb))
    return path


def price_chart(book, s, end, title):
    """A column chart of the prices of the products on `s` (its rows up to `end`)."""
    name_column, price_column = s.left + 1, s.left + PRICE_COLUMN
    chart = book.add_chart({"type": "column"})
    chart.add_series({"name": "零售价", "categories": ["商品", s.top + 1, name_column, end - 1, name_column],
                      "values": ["商品", s.top + 1, price_column, end - 1, price_column]})
    chart.set_title({"name": title})
    chart.set_legend({"none": True})
    return chart


def objects_inside(book, s, rows, end, folder):
    """A note, a hyperlink, a merged range, validation, an autofilter, a picture
    and a chart inside the table whose products are `rows`, up to row `end`."""
    ws, top, left = s.ws, s.top, s.left
    ws.write_comment(top + 1, left + 1, "畅销品，注意补货", {"author": "张伟"})
    ws.write_url(top + 3, left + 1, "https://example.com/goods/%d" % rows[2][0], string=rows[2][1])
    ws.merge_range(top + 1, left + REMARK_COLUMN, top + 2, left + REMARK_COLUMN, "两件同价")
    ws.data_validation(top + 1, left + 3, end - 1, left + 3, {"validate": "list", "source": ["袋", "瓶", "桶", "包"]})
    ws.autofilter(top, left, end - 1, left + len(HEADINGS) - 1)
    ws.insert_image(top + 2, left + 4, picture(folder, "inside.png", (30, 160, 30)), {"x_offset": 8, "y_offset": 2})
    ws.insert_chart(top + 1, left + 8, price_chart(book, s, end, "表内"), {"x_scale": 0.5, "y_scale": 0.4})


def objects_below(book, s, end, folder):
    """A hyperlink, a note on an empty cell, an empty merged range, validation,
    a picture and a chart below the table that ends before row `end`."""
    ws, left = s.ws, s.left
    ws.write_url(end + 1, left, "https://example.com/supplier", string="供货商网站")
    ws.write_comment(end + 2, left + 2, "空单元格上的批注", {"author": "张伟"})
    ws.merge_range(end + 3, left, end + 3, left + 2, "")
    ws.data_validation(end, left + PRICE_COLUMN, end + 20, left + PRICE_COLUMN,
                       {"validate": "decimal", "criteria": ">=", "value": 0})
    ws.insert_image(end + 4, left + 1, picture(folder, "below.png", (30, 30, 200)))
    ws.insert_chart(end + 4, left + 4, price_chart(book, s, end, "表下"), {"x_scale": 0.6, "y_scale": 0.6})


def table_a1_objects_inside_below(path):
    """The table from A1; objects inside it, below it and right of it."""
    folder = os.path.dirname(path)
    book = xlsxwriter.Workbook(path)
    s = Sheet(book, "商品")
    rows = products(1101, 6)
    end = s.products(rows)
    objects_inside(book, s, rows, end, folder)
    objects_below(book, s, end, folder)
    right = len(HEADINGS) + 1
    s.ws.write_url(1, right, "https://example.com/price-list", string="价目表")
    s.ws.write_comment(2, right, "右边的批注", {"author": "张伟"})
    s.ws.merge_range(4, right, 5, right + 1, "")
    s.ws.data_validation(1, right, 10, right, {"validate": "list", "source": ["是", "否"]})
    s.ws.insert_image(7, right, picture(folder, "right.png", (200, 30, 30)))
    book.close()


def table_c4_objects_above_left_inside_below(path):
    """The table from C4, and objects above it (rows 1-3), left of it (columns
    A-B), inside it and below it."""
    folder = os.path.dirname(path)
    book = xlsxwriter.Workbook(path)
    s = Sheet(book, "商品", top=3, left=2)
    rows = products(1201, 6)
    end = s.products(rows)
    ws = s.ws
    # Above: only the hyperlink's text in row 2 and the merged range's blank cells in row 1.
    ws.merge_range(0, 4, 0, 7, "")
    ws.write_url(1, 2, "https://example.com/supplier", string="供货商网站")
    ws.write_comment(2, 4, "表上的批注", {"author": "张伟"})
    ws.data_validation(0, 3, 2, 3, {"validate": "list", "source": ["袋", "瓶"]})
    ws.insert_image(0, 9, picture(folder, "above.png", (200, 160, 30)))
    ws.insert_chart(0, 11, price_chart(book, s, end, "表上"), {"x_scale": 0.4, "y_scale": 0.2})
    # Left: the hyperlink's text in B7 and the merged range's blank cells in A11:B12.
    ws.write_url(6, 1, "https://example.com/help", string="说明")
    ws.write_comment(5, 0, "左边的批注", {"author": "张伟"})
    ws.merge_range(10, 0, 11, 1, "")
    ws.data_validation(4, 0, 9, 0, {"validate": "decimal", "criteria": ">=", "value": 0})
    ws.insert_image(7, 0, picture(folder, "left.png", (160, 30, 200)))
    ws.insert_chart(12, 0, price_chart(book, s, end, "表左"), {"x_scale": 0.25, "y_scale": 0.4})
    objects_inside(book, s, rows, end, folder)
    objects_below(book, s, end, folder)
    book.close()


def table_c3_empty_sheet_before(path):
    """An empty sheet, then the products from C3 (nothing above or left of
    them), saved in front."""
    book = xlsxwriter.Workbook(path)
    book.add_worksheet("空白")
    s = Sheet(book, "商品", top=2, left=2)
    s.products(products(1301, 6))
    s.ws.activate()
    book.close()


def empty_sheet_in_front(path):
    """An empty sheet first and saved in front; the products on the second."""
    book = xlsxwriter.Workbook(path)
    book.add_worksheet("空白")
    Sheet(book, "商品").products(products(1401, 6))
    book.close()


SOURCES = {
    "merged-notes": merged_notes,
    "pictures-chart": pictures_chart,
    "filter-validation-formats": filter_validation_formats,
    "hidden-grouped-frozen": hidden_grouped_frozen,
    "page-setup": page_setup,
    "rich-text-dates": rich_text_dates,
    "several-sheets": several_sheets,
    "empty-and-styled-rows": empty_and_styled_rows,
    "formulas": formulas,
    "long-cell-texts": long_texts,
    "table-a1-objects-inside-below": table_a1_objects_inside_below,
    "table-c4-objects-above-left-inside-below": table_c4_objects_above_left_inside_below,
    "table-c3-empty-sheet-before": table_c3_empty_sheet_before,
    "empty-sheet-in-front": empty_sheet_in_front,
}

ACCENTED, LETTERS = "àáâãäåçèéêëìíîïñ", "BCDFGHJKLMNPRSTV"


def western(match):
    """Two Western letters for each character that code page 1252 lacks, the same each time."""
    return "".join(ACCENTED[ord(ch) % 16] + LETTERS[ord(ch) // 16 % 16] for ch in match.group(0))


def westernize(source, target):
    """A copy of a workbook whose texts, names and formulas hold Western letters only."""
    beyond_1252 = re.compile(r"[^\x00-\xff]+")
    with zipfile.ZipFile(source) as src, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as dst:
        for item in src.infolist():
            data = src.read(item)
            if item.filename.endswith((".xml", ".rels", ".vml")):
                data = beyond_1252.sub(western, data.decode("utf-8")).encode("utf-8")
            dst.writestr(item, data)


if __name__ == "__main__":
    folder = sys.argv[1]
    for name, write in SOURCES.items():
        write(os.path.join(folder, name + ".xlsx"))
        westernize(os.path.join(folder, name + ".xlsx"), os.path.join(folder, name + "-western.xlsx"))
