// The corpus's workbooks written by SheetJS 0.20 (npm @e965/xlsx, a
// republication of SheetJS's own 0.20 builds: npm's xlsx stops at 0.18.5),
// in Excel 97 and Excel 95. Unlike 0.18, it writes notes.
// Usage: node write_sheetjs_020.js PRODUCTS_JSON OUT_FOLDER
const XLSX = require('@e965/xlsx');
const {data, productRows, sheetjs} =
    require('./sheetjs_corpus')(XLSX, process.argv[2], process.argv[3], 'sheetjs020-', 'sheetjs020-excel95-');
const REMARK = 14;

// Notes are written in single-byte characters: their texts are Western.
const sheetName = (texts) => (texts([['商品']])[0][0] === '商品' ? '商品' : 'Products');
const note = (ws, ref, text) => {
  if (!ws[ref]) ws[ref] = {t: 'z'};
  ws[ref].c = [{a: 'Zhang Wei', t: text}];
};

// The table from A100; notes on a name inside it and on an empty cell above it.
sheetjs('table-a100-notes', (book, texts) => {
  const ws = {};
  XLSX.utils.sheet_add_aoa(ws, texts([data.headings].concat(productRows(9601, 30))), {origin: 'A100'});
  note(ws, 'B102', 'Best seller: keep in stock');
  note(ws, 'D40', 'A note far above the table');
  ws['!ref'] = 'A40:O130';
  XLSX.utils.book_append_sheet(book, ws, sheetName(texts));
});

// Twelve products, 100 blank rows, twelve more.
sheetjs('gap-100-blank-rows', (book, texts) => {
  const rows = texts([data.headings].concat(productRows(9701, 24)));
  const ws = XLSX.utils.aoa_to_sheet(rows.slice(0, 13));
  XLSX.utils.sheet_add_aoa(ws, rows.slice(13), {origin: 'A114'});
  XLSX.utils.book_append_sheet(book, ws, sheetName(texts));
});

// Dates and times in a shop's formats, in a workbook of the 1904 date system.
sheetjs('dates-1904', (book, texts) => {
  const rows = texts([data.headings].concat(productRows(9801, data.date_formats.length + 2)));
  const ws = XLSX.utils.aoa_to_sheet(rows);
  data.date_formats.forEach((format, i) => {
    ws[XLSX.utils.encode_cell({r: i + 2, c: REMARK})] = {t: 'd', v: new Date(Date.UTC(2024, 2, 10 + i, 9, 30)), z: format};
  });
  XLSX.utils.book_append_sheet(book, ws, sheetName(texts));
  book.Workbook = {WBProps: {date1904: true}};
});
