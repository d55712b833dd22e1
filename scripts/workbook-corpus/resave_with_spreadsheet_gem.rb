# Re-saves of other writers' workbooks by Ruby's spreadsheet gem, as a script
# that edits a workbook in place does it: open it, change a cell or two on its
# first sheet, write it to a new file (spreadsheet-gem-resaved-NAME.xls). The
# gem writes back the records of the rows it did not touch as it read them.
# Usage: ruby resave_with_spreadsheet_gem.rb OUT_FOLDER WORKBOOK...
require 'spreadsheet'

out = ARGV.shift
ARGV.each do |source|
  book = Spreadsheet.open(source)
  sheet = book.worksheet(0)
  # The first text below the first row gets a note on its end; the first
  # number below it (not a formula's result) goes up by one.
  text = number = nil
  sheet.each(1) do |row|
    row.each_with_index do |value, c|
      text ||= [row, c] if value.is_a?(String) && !value.empty?
      number ||= [row, c] if value.is_a?(Numeric)
    end
    break if text && number
  end
  text[0][text[1]] = text[0][text[1]] + '（已改）' if text
  number[0][number[1]] = number[0][number[1]] + 1 if number
  book.write(File.join(out, 'spreadsheet-gem-resaved-' + File.basename(source)))
end
