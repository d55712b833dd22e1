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
