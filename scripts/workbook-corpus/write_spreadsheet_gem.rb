# The corpus's workbooks written by Ruby's spreadsheet gem.
# Usage: ruby write_spreadsheet_gem.rb PRODUCTS_JSON OUT_FOLDER
require 'json'
require 'spreadsheet'

data = JSON.parse(File.read(ARGV[0], encoding: 'utf-8'))
OUT = ARGV[1]
HEADINGS = data['headings']
PRODUCTS = data['products']
PRICE, CATEGORY, REMARK = 6, 13, 14

def product(index, id)
  p = PRODUCTS[index % PRODUCTS.size].dup
  p[0] = id
  p
end

def products_sheet(book, name, first_id, count)
  sheet = book.create_worksheet(name: name)
  sheet.row(0).replace(HEADINGS)
  count.times { |i| sheet.row(i + 1).replace(product(i, first_id + i)) }
  sheet
end

# Merged cells, dates in a shop's formats, page setup (the gem writes it after the cells).
book = Spreadsheet::Workbook.new
sheet = products_sheet(book, '商品', 6101, data['date_formats'].size + 1)
sheet.merge_cells(1, REMARK, 2, REMARK)
sheet.row(1)[REMARK] = '两件同价'
data['date_formats'].each_with_index do |format, i|
  sheet.row(i + 2)[REMARK] = DateTime.new(2024, 3, 10 + i, 9, 30)
  sheet.row(i + 2).set_format(REMARK, Spreadsheet::Format.new(number_format: format))
end
sheet.margins[:left] = 0.5
sheet.margins[:top] = 0.8
sheet.pagesetup[:orientation] = :landscape
sheet.pagesetup[:paper_size] = 9
book.write(File.join(OUT, 'spreadsheet-gem-merged-chinese-dates-page-setup.xls'))

# Hidden and grouped rows, empty rows between products, rows with only a height or a style.
book = Spreadsheet::Workbook.new
sheet = book.create_worksheet(name: '商品')
sheet.row(0).replace(HEADINGS)
[1, 2, 4, 8, 9, 12].each_with_index { |r, i| sheet.row(r).replace(product(i, 6201 + i)) }
sheet.row(3).height = 30
sheet.row(5).default_format = Spreadsheet::Format.new(pattern: 1, pattern_fg_color: :silver)
sheet.row(6).hidden = true
(8..9).each { |r| sheet.row(r).outline_level = 1 }
sheet.row(9).hidden = true
sheet.row(14).height = 25
book.write(File.join(OUT, 'spreadsheet-gem-empty-hidden-grouped-rows.xls'))

# Several sheets, the products first (the gem saves the first in front) and a
# hidden one after them; long texts.
book = Spreadsheet::Workbook.new
sheet = products_sheet(book, '商品', 6301, 5)
sheet.row(2)[REMARK] = data['long_text']
sheet.row(4)[REMARK] = data['long_text'].reverse
hidden = book.create_worksheet(name: '隐藏')
hidden.row(0)[0] = '不该读到'
hidden.visibility = :hidden
products_sheet(book, '其他', 6401, 3)
book.write(File.join(OUT, 'spreadsheet-gem-several-sheets-long-texts.xls'))

# The tables of the shapes below start at (top, left). The gem writes of the
# objects only hyperlinks and merged ranges (whose cells stay without records).
def products_at(book, name, top, left, first_id, count)
  sheet = book.create_worksheet(name: name)
  HEADINGS.each_with_index { |h, c| sheet.row(top)[left + c] = h }
  count.times do |i|
    product(i, first_id + i).each_with_index { |v, c| sheet.row(top + 1 + i)[left + c] = v unless v.nil? }
  end
  [sheet, top + 1 + count]
end

def link(sheet, r, c, url, text)
  sheet.row(r)[c] = Spreadsheet::Link.new(url, text)
end

# A hyperlink and a merged range inside the table, and below it.
def objects_inside_below(sheet, top, left, finish)
  link(sheet, top + 3, left + 1, 'https://example.com/goods/3', sheet.row(top + 3)[left + 1])
  sheet.row(top + 1)[left + REMARK] = '两件同价'
  sheet.merge_cells(top + 1, left + REMARK, top + 2, left + REMARK)
  link(sheet, finish + 1, left, 'https://example.com/supplier', '供货商网站')
  sheet.merge_cells(finish + 3, left, finish + 3, left + 2)
end

# The table from A1; objects inside it, below it and right of it.
book = Spreadsheet::Workbook.new
sheet, finish = products_at(book, '商品', 0, 0, 6501, 6)
objects_inside_below(sheet, 0, 0, finish)
right = HEADINGS.size + 1
link(sheet, 1, right, 'https://example.com/price-list', '价目表')
sheet.merge_cells(4, right, 5, right + 1)
book.write(File.join(OUT, 'spreadsheet-gem-table-a1-objects-inside-below.xls'))

# The table from C4; objects above it (rows 1-3), left of it (columns A-B), inside and below.
book = Spreadsheet::Workbook.new
sheet, finish = products_at(book, '商品', 3, 2, 6511, 6)
sheet.merge_cells(0, 4, 0, 7)
link(sheet, 1, 2, 'https://example.com/supplier', '供货商网站')
link(sheet, 6, 1, 'https://example.com/help', '说明')
sheet.merge_cells(10, 0, 11, 1)
objects_inside_below(sheet, 3, 2, finish)
book.write(File.join(OUT, 'spreadsheet-gem-table-c4-objects-above-left-inside-below.xls'))

# An empty sheet, then the products from C3, saved in front.
book = Spreadsheet::Workbook.new
book.create_worksheet(name: '空白')
sheet, = products_at(book, '商品', 2, 2, 6521, 6)
sheet.selected = true
book.write(File.join(OUT, 'spreadsheet-gem-table-c3-empty-sheet-before.xls'))

# An empty sheet first and saved in front; the products on the second.
book = Spreadsheet::Workbook.new
book.create_worksheet(name: '空白')
products_at(book, '商品', 0, 0, 6531, 6)
book.write(File.join(OUT, 'spreadsheet-gem-empty-sheet-in-front.xls'))
