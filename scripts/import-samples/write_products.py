"""A sheet of products, as a flat OpenDocument spreadsheet, from which
LibreOffice and Gnumeric write their workbooks (scripts/make-import-samples).

With long texts: texts longer than a record holds, 9,000 characters as cells
and as the results of formulas, 8-bit, 16-bit and switching between the two
where a record ends, and one with formatting runs all along; the workbook
tests rebuild the same texts by the rules below. Plain: the same products
without the long texts, and with a formula whose text is ASCII (xlrd counts
the characters of a formula's Excel 5 text where Excel 5 counts bytes).
"""
import html
import sys
from datetime import date

HEADINGS = ["流水号", "品名", "零售价", "数量", "日期", "时间", "在售", "金额", "名称", "说明", "长公式"]
DIGITS = "".join("%05d," % i for i in range(1500))           # 9,000 characters
CHINESE = "".join("农夫山泉茶叶礼盒"[i % 8] for i in range(9000))
SWITCHING = "x" * 8300 + "茶" + "y" * 700
RICH_PART = "礼盒装" * 100                                       # 300 characters a run

# id, name, price, quantity, day, time of day, on sale, long text, long formula and its text
ROWS = [
    (7201, "可口可乐", 3.5, 12, date(2024, 3, 8), (18, 0, 0), True, DIGITS, ('REPT("ab";4500)', "ab" * 4500)),
    (7202, "农夫山泉", 2, -7, date(2023, 12, 31), (12, 0, 0), False, CHINESE, ('REPT("茶";9000)', "茶" * 9000)),
    (7203, "Café 咖啡", 0.1, 0, date(2000, 2, 29), (0, 0, 0), True, SWITCHING,
     ('"x"&REPT("a";8300)&"茶"', "x" + "a" * 8300 + "茶")),
    (7204, "礼盒\t装", 1234567.25, 100000, date(1999, 1, 1), (23, 59, 59), False, None, None),
    (7205, "雪碧", 12.8, 3, date(2024, 1, 1), (6, 0, 0), True, "rich", ("[.B6]&\"（箱）\"", "雪碧（箱）")),
]


def cell(value_type, attributes="", text=None, style=None):
    style_attr = ' table:style-name="%s"' % style if style else ""
    body = "<text:p>%s</text:p>" % text if text is not None else ""
    return '<table:table-cell%s office:value-type="%s"%s>%s</table:table-cell>' % (style_attr, value_type, attributes, body)


def text_cell(text):
    return cell("string", text=html.escape(text))


def rich_cell():
    """30 runs of 300 characters, every other one bold: formatting runs all along."""
    parts = []
    for i in range(30):
        part = html.escape(RICH_PART)
        parts.append('<text:span text:style-name="T1">%s</text:span>' % part if i % 2 else part)
    return cell("string", text="".join(parts))


def write(path, long_texts):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
           ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
           ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"'
           ' xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"'
           ' xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"'
           ' xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"'
           ' xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.2"'
           ' office:mimetype="application/vnd.oasis.opendocument.spreadsheet">',
           "<office:automatic-styles>",
           '<number:date-style style:name="N1"><number:year number:style="long"/><number:text>-</number:text>'
           '<number:month number:style="long"/><number:text>-</number:text><number:day number:style="long"/>'
           "</number:date-style>",
           '<number:time-style style:name="N2"><number:hours number:style="long"/><number:text>:</number:text>'
           '<number:minutes number:style="long"/><number:text>:</number:text><number:seconds number:style="long"/>'
           "</number:time-style>",
           '<number:boolean-style style:name="N3"><number:boolean/></number:boolean-style>',
           '<style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>',
           '<style:style style:name="ce2" style:family="table-cell" style:data-style-name="N2"/>',
           '<style:style style:name="ce3" style:family="table-cell" style:data-style-name="N3"/>',
           '<style:style style:name="T1" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>',
           "</office:automatic-styles><office:body><office:spreadsheet>",
           '<table:table table:name="商品">']
    headings = HEADINGS if long_texts else HEADINGS[:8] + ["编号"]
    out.append("<table:table-row>" + "".join(text_cell(h) for h in headings) + "</table:table-row>")
    for r, (code, name, price, quantity, day, (h, m, s), on_sale, long_text, formula) in enumerate(ROWS, start=2):
        cells = [
            cell("float", ' office:value="%r"' % code),
            text_cell(name),
            cell("float", ' office:value="%r"' % price),
            cell("float", ' office:value="%r"' % quantity),
            cell("date", ' office:date-value="%s"' % day.isoformat(), style="ce1"),
            cell("time", ' office:time-value="PT%02dH%02dM%02dS"' % (h, m, s), style="ce2"),
            cell("boolean", ' office:boolean-value="%s"' % ("true" if on_sale else "false"), style="ce3"),
            cell("float", ' table:formula="of:=[.C%d]*[.D%d]" office:value="%r"' % (r, r, price * quantity)),
        ]
        if not long_texts:
            cells.append(cell("string", ' table:formula="of:=&quot;No.&quot;&amp;[.A%d]"' % r, "No.%d" % code))
            out.append("<table:table-row>" + "".join(cells) + "</table:table-row>")
            continue
        cells.append(cell("string", ' table:formula="of:=[.B%d]&amp;&quot;（箱）&quot;"' % r, html.escape(name + "（箱）")))
        cells.append(rich_cell() if long_text == "rich" else text_cell(long_text) if long_text else "<table:table-cell/>")
        if formula:
            cells.append(cell("string", ' table:formula="of:=%s"' % html.escape(formula[0]), html.escape(formula[1])))
        out.append("<table:table-row>" + "".join(cells) + "</table:table-row>")
    out.append("</table:table>")
    out.append('<table:table table:name="其他"><table:table-row>' + text_cell("别的表") + "</table:table-row></table:table>")
    out.append("</office:spreadsheet></office:body></office:document>")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    write(sys.argv[1], long_texts=sys.argv[2] == "long-texts")
