// The corpus's workbooks written by SheetJS (npm xlsx; Excel 97 and Excel 95)
// and xlgen (npm xlgen; Excel 97, texts and numbers only).
// Usage: node write_node_workbooks.js PRODUCTS_JSON OUT_FOLDER
const path = require('path');
const XLSX = require('xlsx');
const xlgen = require('xlgen');

const out = process.argv[3];
const {data, productRows, sheetjs} = require('./sheetjs_corpus')(XLSX, process.argv[2], out, 'sheetjs-', 'sheetjs95-');
const REMARK = 14, CATEGORY = 13;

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

// The tables of the shapes below start at an origin (C4: {r: 3, c: 2}).
// SheetJS writes of the objects only hyperlinks and merged ranges, and those
// in Excel 97 only. It saves the first sheet in front whatever it is told.
const at = (origin, r, c) => XLSX.utils.encode_cell({r: origin.r + r, c: origin.c + c});
const productsAt = (ws, origin, rows, texts) => {
  XLSX.utils.sheet_add_aoa(ws, texts(rows), {origin: at(origin, 0, 0)});
  return origin.r + rows.length;  // the row after the products
};
// Chinese texts in Excel 97, Western ones (`other`) in Excel 95.
const inLetters = (texts, chinese, other) => (texts([[chinese]])[0][0] === chinese ? chinese : other);
const link = (ws, ref, url, text, texts) => {
  ws[ref] = {t: 's', v: ws[ref] ? ws[ref].v : inLetters(texts, text, url.split('/').pop()), l: {Target: url}};
};
const merge = (ws, r1, c1, r2, c2) => (ws['!merges'] = (ws['!merges'] || []).concat([{s: {r: r1, c: c1}, e: {r: r2, c: c2}}]));
// Cells added after the sheet was made widen the range it names.
const widen = (ws) => {
  const range = XLSX.utils.decode_range(ws['!ref']);
  for (const ref of Object.keys(ws).filter((k) => k[0] !== '!')) {
    const {r, c} = XLSX.utils.decode_cell(ref);
    range.s.r = Math.min(range.s.r, r); range.s.c = Math.min(range.s.c, c);
    range.e.r = Math.max(range.e.r, r); range.e.c = Math.max(range.e.c, c);
  }
  ws['!ref'] = XLSX.utils.encode_range(range);
};
const objectsInsideBelow = (ws, origin, end, texts) => {
  link(ws, at(origin, 3, 1), 'https://example.com/goods/3', '', texts);
  merge(ws, origin.r + 1, origin.c + REMARK, origin.r + 2, origin.c + REMARK);
  link(ws, XLSX.utils.encode_cell({r: end + 1, c: origin.c}), 'https://example.com/supplier', '供货商网站', texts);
  merge(ws, end + 3, origin.c, end + 3, origin.c + 2);
};

// The table from A1; hyperlinks and merged ranges inside it, below it and right of it.
sheetjs('table-a1-objects-inside-below', (book, texts) => {
  const ws = {};
  const origin = {r: 0, c: 0};
  const end = productsAt(ws, origin, [data.headings].concat(productRows(7601, 6)), texts);
  objectsInsideBelow(ws, origin, end, texts);
  const right = data.headings.length + 1;
  link(ws, XLSX.utils.encode_cell({r: 1, c: right}), 'https://example.com/price-list', '价目表', texts);
  merge(ws, 4, right, 5, right + 1);
  widen(ws);
  XLSX.utils.book_append_sheet(book, ws, inLetters(texts, '商品', 'Products'));
});

// The table from C4; hyperlinks and merged ranges above it (rows 1-3), left
// of it (columns A-B), inside and below it.
sheetjs('table-c4-objects-above-left-inside-below', (book, texts) => {
  const ws = {};
  const origin = {r: 3, c: 2};
  const end = productsAt(ws, origin, [data.headings].concat(productRows(7611, 6)), texts);
  merge(ws, 0, 4, 0, 7);
  link(ws, 'C2', 'https://example.com/supplier', '供货商网站', texts);
  link(ws, 'B7', 'https://example.com/help', '说明', texts);
  merge(ws, 10, 0, 11, 1);
  objectsInsideBelow(ws, origin, end, texts);
  widen(ws);
  XLSX.utils.book_append_sheet(book, ws, inLetters(texts, '商品', 'Products'));
});

// The table from C3, nothing above or left of it.
sheetjs('table-c3-blank-rows-above', (book, texts) => {
  const ws = {};
  productsAt(ws, {r: 2, c: 2}, [data.headings].concat(productRows(7621, 6)), texts);
  XLSX.utils.book_append_sheet(book, ws, inLetters(texts, '商品', 'Products'));
});

// An empty sheet first (and so in front); the products on the second.
sheetjs('empty-sheet-in-front', (book, texts) => {
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet([]), inLetters(texts, '空白', 'Empty'));
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(texts([data.headings].concat(productRows(7631, 6)))),
                               inLetters(texts, '商品', 'Products'));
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
// Rows and columns shifted down and right: the table starts at (top, left).
const shifted = (rows, top, left) => Array(top).fill([]).concat(rows.map((row) => Array(left).fill(null).concat(row)));
xlgenBook('xlgen-products.xls', [data.headings].concat(productRows(7401, 6)))
  .then(() => xlgenBook('xlgen-long-texts.xls', withLongText))
  .then(() => xlgenBook('xlgen-table-c3-blank-rows-above.xls', shifted([data.headings].concat(productRows(7701, 6)), 2, 2)))
  .then(() => xlgenBook('xlgen-table-a5-blank-rows-above.xls', shifted([data.headings].concat(productRows(7711, 6)), 4, 0)))
  .catch((e) => { console.error(e); process.exit(1); });
