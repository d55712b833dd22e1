// An Excel 5 workbook from a third writer, SheetJS: Western texts (SheetJS
// writes Excel 5 in the Western code page), numbers, dates, booleans and an
// empty cell. Run with the npm package xlsx installed.
const XLSX = require('xlsx');
const rows = [
  ['Code', 'Name', 'Price', 'Quantity', 'Date', 'On sale', 'Note'],
  [7301, 'Café crème', 3.5, 12, new Date(Date.UTC(2024, 2, 8)), true, 'Smooth'],
  [7302, 'Crème brûlée', 0.1, -7, new Date(Date.UTC(2000, 1, 29)), false, null],
  [7303, 'Ölmühle Öl', 1234567.25, 0, new Date(Date.UTC(1999, 0, 1)), true, 'Ça va'],
];
const sheet = XLSX.utils.aoa_to_sheet(rows, {cellDates: true});
const book = XLSX.utils.book_new();
XLSX.utils.book_append_sheet(book, sheet, 'Products');
XLSX.writeFile(book, process.argv[2], {bookType: 'biff5'});
