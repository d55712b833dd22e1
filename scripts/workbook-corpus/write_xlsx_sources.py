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
    """A products sheet: the headings in row 0, then products from a row on."""

    def __init__(self, book, name):
        self.book, self.ws = book, book.add_worksheet(name)
        for c, heading in enumerate(HEADINGS):
            self.ws.write_string(0, c, heading)

    def product(self, r, row, formats=None):
        for c, value in enumerate(row):
            fmt = (formats or {}).get(c)
            if value is None:
                continue
            if isinstance(value, str):
                self.ws.write_string(r, c, value, fmt)
            else:
                self.ws.write_number(r, c, value, fmt)

    def products(self, rows, first_row=1):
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
