// What the scripts that write the corpus's workbooks with SheetJS share: the
// products, rows of them from an id on, and one workbook written in Excel 97
// and Excel 95 under the names the script gives them.
const fs = require('fs');
const path = require('path');

module.exports = function sheetjsCorpus(XLSX, productsJson, out, prefix97, prefix95) {
  const data = JSON.parse(fs.readFileSync(productsJson, 'utf8'));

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
    for (const [bookType, prefix] of [['biff8', prefix97], ['biff5', prefix95]]) {
      const book = XLSX.utils.book_new();
      build(book, bookType === 'biff5' ? western : (rows) => rows);
      XLSX.writeFile(book, path.join(out, prefix + name + '.xls'), {bookType, cellDates: true});
    }
  }

  return {data, productRows, sheetjs};
};
