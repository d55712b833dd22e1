"""Import samples for the demo shop and fixtures for the import tests.

Workbooks are written by xlwt, dBASE tables by the dbf package and the text
file in the export's own layout (GB18030, a TAB after every field, CR LF).
"""
import datetime
import os
import sys

import dbf
import xlwt

HEADINGS = ["流水号", "品名", "规格", "单位", "产地", "等级", "零售价", "会员价", "条码",
            "原价", "降价", "物价员", "货号", "分类", "备注"]

# id, name, size, unit, origin, grade, price, member, barcode, original, reduced,
# officer, item number, category, remark
PRODUCTS = [
    ("统一老坛酸菜牛肉面", "120g", "袋", "天津", "合格品", 4.5, 4.2, "6925303000011", 4.5, None, "李明", "FS0101", "食品", None),
    ("金龙鱼大米", "5kg", "袋", "黑龙江五常", "一级", 39.9, 37.5, "6948195000012", 42.0, 39.9, "王芳", "LY0102", "粮油", "新米"),
    ("鲁花花生油", "5L", "桶", "山东莱阳", "一级", 149.0, 139.0, "6923007000013", 159.0, 149.0, "王芳", "LY0103", "粮油", None),
    ("海天酱油", "500ml", "瓶", "广东佛山", "合格品", 12.8, 12.0, "6902265000014", 12.8, None, "张伟", "TW0104", "调味", None),
    ("维达抽纸", "3层×100抽", "包", "广东江门", "合格品", 6.9, 6.5, "6901236000015", 6.9, None, "张伟", "RY0105", "日用", "三包装"),
    ("百岁山矿泉水", "570ml", "瓶", "广东博罗", "合格品", 3.0, 2.8, "6921459000016", 3.0, None, "李明", "YL0106", "饮料", None),
]


NUMBER_FIELDS = (7, 8, 10, 11)  # positions of the prices in a row (the id is 0)


def rows_from(first_id):
    return [(first_id + i,) + p for i, p in enumerate(PRODUCTS)]


def price_text(value):
    return "" if value is None else "%.2f" % value


def write_demo_workbook(path, first_id):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("商品")
    for c, heading in enumerate(HEADINGS):
        sheet.write(0, c, heading)
    for r, row in enumerate(rows_from(first_id), start=1):
        for c, value in enumerate(row):
            if value is not None:
                sheet.write(r, c, value)
    book.save(path)


def write_demo_text(path, first_id):
    lines = ["".join(h + "\t" for h in HEADINGS)]
    for row in rows_from(first_id):
        fields = [str(row[0])]
        for c, value in enumerate(row[1:], start=1):
            if HEADINGS[c] in ("零售价", "会员价", "原价", "降价"):
                fields.append(price_text(value))
            else:
                fields.append("" if value is None else value)
        lines.append("".join(f + "\t" for f in fields))
    with open(path, "wb") as out:
        out.write("".join(line + "\r\n" for line in lines).encode("gb18030"))


def write_demo_table(path, first_id):
    field_layout = "ID N(10,0); " + "; ".join(
        ("S%d N(12,2)" % c) if c + 1 in NUMBER_FIELDS else ("S%d C(60)" % c) for c in range(1, 15))
    table = dbf.Table(path, field_layout, codepage="cp936", dbf_type="db3")
    table.open(dbf.READ_WRITE)
    for row in rows_from(first_id):
        # An empty text field is blanks; an empty number field stays empty.
        table.append(tuple("" if v is None and i not in NUMBER_FIELDS else v for i, v in enumerate(row)))
    table.close()


def write_fixture_workbook(path):
    """A first sheet with text, numbers, a date and an empty cell; a second sheet."""
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("商品")
    second = book.add_sheet("其他")
    date_style = xlwt.easyxf(num_format_str="yyyy-mm-dd")
    price_style = xlwt.easyxf(num_format_str="0.00")
    for c, heading in enumerate(["流水号", "品名", "零售价", "数量", "日期", "备注"]):
        sheet.write(0, c, heading)
    sheet.write(1, 0, 5001)
    sheet.write(1, 1, "目录")
    sheet.write(1, 2, 3.5, price_style)
    sheet.write(1, 3, 12.0)
    sheet.write(1, 4, datetime.date(2024, 3, 8), date_style)
    sheet.write(1, 5, "整箱")
    sheet.write(2, 0, 5002)
    sheet.write(2, 1, "Café 咖啡")
    sheet.write(2, 2, 0.1)
    sheet.write(2, 3, -7)
    # row 3, column 4 stays empty; column 5 holds a blank cell with a style only
    sheet.write(2, 5, "", price_style)
    sheet.write(3, 0, 6902943000014)
    sheet.write(3, 1, "礼盒\t装")
    second.write(0, 0, "不该读到")
    book.save(path)


def write_fixture_active_sheet(path):
    """Three sheets, saved with the second one active."""
    book = xlwt.Workbook(encoding="utf-8")
    for n, name in enumerate(["封面", "商品", "备注"]):
        sheet = book.add_sheet(name)
        sheet.write(0, 0, "表头")
        sheet.write(1, 0, name)
        sheet.set_selected(n == 1)
    book.set_active_sheet(1)
    book.save(path)


def write_fixture_gap_rows(path):
    """A heading, a product, a row left empty, a product."""
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("间隔")
    for c, heading in enumerate(["流水号", "品名", "规格"]):
        sheet.write(0, c, heading)
    sheet.write(1, 0, 7201)
    sheet.write(1, 1, "间隔商品1")
    sheet.write(3, 0, 7202)
    sheet.write(3, 1, "间隔商品2")
    sheet.write(3, 2, "1L")
    book.save(path)


def write_fixture_tables(folder):
    gbk = dbf.Table(os.path.join(folder, "gbk.dbf"), "ID N(10,0); NAME C(40); PRICE N(10,2); DAY D",
                    codepage="cp936", dbf_type="db3")
    gbk.open(dbf.READ_WRITE)
    gbk.append((7001, "目录", 3.5, datetime.date(2024, 3, 8)))
    gbk.append((7002, "已删除", 1.0, None))
    gbk.append((7003, "农夫山泉", 2.0, None))
    dbf.delete(gbk[1])
    gbk.close()
    latin = dbf.Table(os.path.join(folder, "latin.dbf"), "NAME C(20)", codepage="cp1252", dbf_type="db3")
    latin.open(dbf.READ_WRITE)
    latin.append(("Café crème",))
    latin.close()


# The benchmark's workbook: 10,000 catalogue rows whose texts follow a rule
# that bench/support/bench_workbook.cpp repeats to check every text a reader
# reads from it.
BENCH_NAMES = ["农夫山泉", "康师傅红烧牛肉面", "蒙牛纯牛奶", "旺旺雪饼", "海天酱油", "维达抽纸", "金龙鱼大米", "鲁花花生油"]
BENCH_UNITS = ["瓶", "袋", "箱", "盒", "桶"]
BENCH_ORIGINS = ["浙江杭州", "天津", "内蒙古呼和浩特", "湖南长沙", "广东佛山", "黑龙江五常"]
BENCH_OFFICERS = ["李明", "王芳", "张伟"]
BENCH_CATEGORIES = ["饮料", "食品", "粮油", "日用"]


def write_bench_workbook(path, count):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("商品")
    for c, heading in enumerate(HEADINGS):
        sheet.write(0, c, heading)
    for i in range(1, count + 1):
        price = (i % 1000) / 10 + 0.5
        row = [100000 + i, "%s%d号" % (BENCH_NAMES[i % 8], i), "%dg" % (i % 50 + 1), BENCH_UNITS[i % 5],
               BENCH_ORIGINS[i % 6], "一级" if i % 2 else "合格品", price, round(price * 0.9, 2),
               str(6900000000000 + i), price + 1, None, BENCH_OFFICERS[i % 3], "HH%05d" % i,
               BENCH_CATEGORIES[i % 4], "新品" if i % 10 == 0 else None]
        for c, value in enumerate(row):
            if value is not None:
                sheet.write(i, c, value)
    book.save(path)


def main(root):
    demo = os.path.join(root, "demo", "import")
    fixtures = os.path.join(root, "tests", "fixtures", "import")
    os.makedirs(demo, exist_ok=True)
    os.makedirs(fixtures, exist_ok=True)
    write_demo_workbook(os.path.join(demo, "商品导入.xls"), 3001)
    write_demo_text(os.path.join(demo, "商品导入.txt"), 3101)
    write_demo_table(os.path.join(demo, "商品导入.dbf"), 3201)
    write_fixture_workbook(os.path.join(fixtures, "xlwt.xls"))
    write_fixture_active_sheet(os.path.join(fixtures, "active.xls"))
    write_fixture_gap_rows(os.path.join(fixtures, "gap-rows.xls"))
    write_fixture_tables(fixtures)
    os.makedirs(os.path.join(root, "bench", "data"), exist_ok=True)
    write_bench_workbook(os.path.join(root, "bench", "data", "catalogue-10000.xls"), 10000)


if __name__ == "__main__":
    main(sys.argv[1])
