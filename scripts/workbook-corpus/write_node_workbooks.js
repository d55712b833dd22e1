// The corpus's workbooks written by SheetJS (npm xlsx; Excel 97 and Excel 95)
// and xlgen (npm xlgen; Excel 97, texts and numbers only).
// Usage: node write_node_workbooks.js PRODUCTS_JSON OUT_FOLDER
const fs = require('fs');
const path = require('path');
const XLSX = require('xlsx');
const xlgen = require('xlgen');

const data = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const out = process.argv[3];
const REMARK = 14, CATEGORY = 13;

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
  for (const [bookType, suffix] of [['biff8', ''], ['biff5', '95']]) {
    const book = XLSX.utils.book_new();
    build(book, bookType === 'biff5' ? western : (rows) => rows);
    XLSX.writeFile(book, path.join(out, 'sheetjs' + suffix + '-' + name + '.xls'), {bookType, cellDates: true});
  }
}

// Merged cells, dates in a shop's formats, a hidden row and heights.
sheetjs('merged-dates-hidden-row', (book, texts) => {
  const rows = texts([data.headings].concat(productRows(7101, data.date_formats.length + 2)));
  const sheet = XLSX.utils.aoa_to_sheet(rows);
  data.date_formats.forEach((format, i) => {
    sheet[XLSX.utils.encode_cell({r: i + 2, c: REMARK})] = {t: 'd', v: new Date(Date.UTC(2024, 2, 10 + i, 9, 30)), z: format};
  });
  sheet['!merges'] = [{s: {r: 3, c: CATEGORY}, e: {r: 5, c: CATEGORY}}];
  sheet['!rows'] = [];
  sheet['!rows'][4] = {hidden: true};
  sheet['!rows'][6] = {hpt: 30};
  XLSX.utils.book_append_sheet(book, sheet, texts([['商品']])[0][0]);
});

// Several sheets, the products first (SheetJS saves the first in front), a
// hidden one after them; empty rows between products.
sheetjs('several-sheets-empty-rows', (book, texts) => {
  const rows = texts([data.headings].concat(productRows(7201, 6)));
  const spaced = [rows[0], rows[1], rows[2], [], rows[3], [], [], [], rows[4], rows[5], [], [], rows[6]];
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(spaced), 'Products');
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(texts([['不该读到']])), 'Hidden');
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(texts([['不该读到']])), 'Other');
  book.Workbook = {Sheets: [{Hidden: 0}, {Hidden: 1}, {Hidden: 0}]};
});

// Long texts.
sheetjs('long-texts', (book, texts) => {
  const rows = [data.headings].concat(productRows(7301, 5));
  rows[2][REMARK] = data.long_text;
  rows[4][REMARK] = data.long_text.split('').reverse().join('');
  const written = texts(rows);
  if (written !== rows) {
    written[2][REMARK] = 'Long text. '.repeat(900);
    written[4][REMARK] = 'Texte long. '.repeat(800);
  }
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(written), 'Products');
});

// xlgen (one sheet a workbook: it takes a second only under the first's name).
function xlgenBook(name, rows) {
  return new Promise((resolve, reject) => {
    const book = xlgen.createXLGen(path.join(out, name));
    const sheet = book.addSheet('商品');
    rows.forEach((row, r) => row.forEach((v, c) => { if (v !== null && v !== undefined) sheet.cell(r, c, v); }));
    book.end((err) => (err ? reject(err) : resolve()));
  });
}

const withLongText = [data.headings].concat(productRows(7501, 4));
withLongText[2][REMARK] = data.long_text;
xlgenBook('xlgen-products.xls', [data.headings].concat(productRows(7401, 6)))
  .then(() => xlgenBook('xlgen-long-texts.xls', withLongText))
  .catch((e) => { console.error(e); process.exit(1); });
