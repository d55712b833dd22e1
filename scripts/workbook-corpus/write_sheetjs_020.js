// The corpus's workbooks written by SheetJS 0.20 (npm @e965/xlsx, a
// republication of SheetJS's own 0.20 builds: npm's xlsx stops at 0.18.5),
// in Excel 97 and Excel 95. Unlike 0.18, it writes notes.
// Usage: node write_sheetjs_020.js PRODUCTS_JSON OUT_FOLDER
const fs = require('fs');
const path = require('path');
const XLSX = require('@e965/xlsx');

const data = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const out = process.argv[3];
const REMARK = 14;

const product = (index, id) => {
  const p = data.products[index % data.products.length].slice();
  p[0] = id;
  return p;
};
const productRows = (firstId, count) => Array.from({length: count}, (_, i) => product(i, firstId + i));

// SheetJS writes Excel 95 in the Western code page only, where Chinese texts
// are lost: its Excel 95 files carry Western texts in the same columns.
const western = (rows) => rows.map((r, i) => r.map((v, c) =>
  typeof v === 'string' ? (i === 0 ? 'Col' + (c + 1) : 'Crème ' + c + '-' + i) : v));

function sheetjs(name, build) {
  for (const [bookType, prefix] of [['biff8', 'sheetjs020-'], ['biff5', 'sheetjs020-excel95-']]) {
    const book = XLSX.utils.book_new();
    build(book, bookType === 'biff5' ? western : (rows) => rows);
    XLSX.writeFile(book, path.join(out, prefix + name + '.xls'), {bookType, cellDates: true});
  }
}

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
