"""The products that every writer of the workbook corpus puts in its files.

Prints them as JSON for the writers in other languages: the import's
headings, products with distinct ids and Chinese names, a text too long for
one record, and date formats as Chinese shops use them.
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "import-samples"))
from write_samples import HEADINGS, PRODUCTS  # noqa: E402

BATCHES = ["", "（特惠装）", "（家庭装）", "（新品）"]

# More than 8,224 bytes however it is stored (Excel cuts a cell's text there
# into CONTINUE records): 4,500 characters, two bytes each.
LONG_TEXT = "".join("第%d条：本品须阴凉干燥处保存，开封后请尽快食用。" % i for i in range(1, 200))[:4500]

CHINESE_DATE_FORMATS = ['yyyy"年"m"月"d"日"', 'yyyy"年"m"月"', 'm"月"d"日"', 'yyyy/m/d h:mm', "yyyy-mm-dd"]


def products(first_id, count):
    """Rows of the import's 15 columns, ids from first_id on, no two names alike."""
    rows = []
    for i in range(count):
        base = PRODUCTS[i % len(PRODUCTS)]
        batch = BATCHES[(i // len(PRODUCTS)) % len(BATCHES)]
        lot = i // (len(PRODUCTS) * len(BATCHES))
        name = base[0] + batch + ("%d号" % lot if lot else "")
        rows.append([first_id + i, name] + list(base[1:]))
    return rows


def corpus_data():
    return {"headings": HEADINGS, "products": products(1, 40), "long_text": LONG_TEXT,
            "date_formats": CHINESE_DATE_FORMATS}


def write_tsv(folder):
    """The same for the Java writer: products.tsv with the headings, then a
    product a line, TAB between fields; long-text.txt with the long text."""
    data = corpus_data()
    with open(os.path.join(folder, "products.tsv"), "w", encoding="utf-8") as out:
        for row in [data["headings"]] + data["products"]:
            out.write("\t".join("" if v is None else str(v) for v in row) + "\n")
    with open(os.path.join(folder, "long-text.txt"), "w", encoding="utf-8") as out:
        out.write(data["long_text"])


if __name__ == "__main__":
    if len(sys.argv) > 1:
        write_tsv(sys.argv[1])
    else:
        json.dump(corpus_data(), sys.stdout, ensure_ascii=False, indent=0)
