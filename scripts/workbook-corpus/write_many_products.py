"""A text table of 34,000 products, each with a name of its own, from which
LibreOffice writes the corpus's large workbook: more than 30,000 distinct
texts make it continue its EXTSST record. Usage: write_many_products.py CSV_PATH
"""
import csv
import sys

from products import HEADINGS, products

COUNT = 34000

if __name__ == "__main__":
    with open(sys.argv[1], "w", encoding="utf-8", newline="") as out:
        table = csv.writer(out, delimiter="\t")
        table.writerow(HEADINGS)
        for i, row in enumerate(products(100001, COUNT)):
            row[1] = "%s%05d" % (row[1].split("（")[0], i)  # distinct, and short
            table.writerow("" if v is None else v for v in row)
