// The corpus's workbooks written by Apache POI (HSSF) and JExcelApi.
// Usage: java WriteJavaWorkbooks FOLDER_WITH_PRODUCTS OUT_FOLDER
// (products.tsv, long-text.txt and logo.png come from the corpus's Python helpers);
//        java WriteJavaWorkbooks --copy OUT_FOLDER WORKBOOK...
// for JExcelApi's copies of other writers' workbooks (jxl-copy-NAME.xls).
import java.io.File;
import java.io.FileOutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Calendar;
import java.util.Date;
import java.util.List;
import java.util.TimeZone;

import org.apache.poi.hssf.usermodel.*;
import org.apache.poi.ss.usermodel.*;
import org.apache.poi.ss.util.CellRangeAddress;
import org.apache.poi.ss.util.CellRangeAddressList;

public class WriteJavaWorkbooks {
    static final int PRICE = 6, MEMBER = 7, CATEGORY = 13, REMARK = 14;
    static final boolean[] NUMBER = new boolean[15];
    static { for (int c : new int[] {0, 6, 7, 9, 10}) NUMBER[c] = true; }

    static String[] headings;
    static List<String[]> products = new ArrayList<>();
    static String longText;
    static byte[] logo;

    public static void main(String[] args) throws Exception {
        if (args[0].equals("--copy")) {
            for (int i = 2; i < args.length; ++i) Jxl.copy(new File(args[i]), new File(args[1]));
            return;
        }
        Path in = Path.of(args[0]);
        List<String> lines = Files.readAllLines(in.resolve("products.tsv"), StandardCharsets.UTF_8);
        headings = lines.get(0).split("\t", -1);
        for (String line : lines.subList(1, lines.size())) products.add(line.split("\t", -1));
        longText = Files.readString(in.resolve("long-text.txt"));
        logo = Files.readAllBytes(in.resolve("logo.png"));
        File out = new File(args[1]);
        Poi.writeAll(out);
        Jxl.writeAll(out);
    }

    // The product at `index` with `id` as its id.
    static String[] product(int index, int id) {
        String[] p = products.get(index % products.size()).clone();
        p[0] = Integer.toString(id);
        return p;
    }

    static Date date(int y, int m, int d, int h, int min) {
        Calendar c = Calendar.getInstance(TimeZone.getTimeZone("UTC"));
        c.clear();
        c.set(y, m - 1, d, h, min);
        return c.getTime();
    }

    static final String[] DATE_FORMATS = {"yyyy\"年\"m\"月\"d\"日\"", "yyyy\"年\"m\"月\"", "m\"月\"d\"日\"", "yyyy/m/d h:mm"};

    static class Poi {
        static void writeAll(File out) throws Exception {
            save(mergedNotesPictures(), out, "poi-merged-notes-picture.xls");
            save(filterValidationFormats(), out, "poi-filter-validation-formats.xls");
            save(hiddenGroupedFrozen(), out, "poi-hidden-sheet-rows-grouped-frozen.xls");
            save(pageSetup(), out, "poi-page-setup.xls");
            save(richTextDates(), out, "poi-rich-text-chinese-dates.xls");
            save(emptyRows(), out, "poi-empty-rows.xls");
            save(formulas(), out, "poi-formulas.xls");
            save(longTexts(), out, "poi-long-texts.xls");
            save(tableA1ObjectsInsideBelow(), out, "poi-table-a1-objects-inside-below.xls");
            save(tableC4ObjectsAboveLeftInsideBelow(), out, "poi-table-c4-objects-above-left-inside-below.xls");
            save(tableC3EmptySheetBefore(), out, "poi-table-c3-empty-sheet-before.xls");
            save(emptySheetInFront(), out, "poi-empty-sheet-in-front.xls");
        }

        static void save(HSSFWorkbook book, File folder, String name) throws Exception {
            try (FileOutputStream f = new FileOutputStream(new File(folder, name))) { book.write(f); }
            book.close();
        }

        static HSSFSheet productsSheet(HSSFWorkbook book, String name) {
            HSSFSheet sheet = book.createSheet(name);
            HSSFRow row = sheet.createRow(0);
            for (int c = 0; c < headings.length; ++c) row.createCell(c).setCellValue(headings[c]);
            return sheet;
        }

        static HSSFRow put(HSSFSheet sheet, int r, String[] p) {
            HSSFRow row = sheet.getRow(r) != null ? sheet.getRow(r) : sheet.createRow(r);
            for (int c = 0; c < p.length; ++c) {
                if (p[c].isEmpty()) continue;
                if (NUMBER[c]) row.createCell(c).setCellValue(Double.parseDouble(p[c]));
                else row.createCell(c).setCellValue(p[c]);
            }
            return row;
        }

        static int putProducts(HSSFSheet sheet, int firstId, int count) {
            for (int i = 0; i < count; ++i) put(sheet, i + 1, product(i, firstId + i));
            return count + 1;
        }

        static void comment(HSSFSheet sheet, HSSFPatriarch drawing, int r, int c, String text) {
            HSSFComment note = drawing.createCellComment(new HSSFClientAnchor(0, 0, 0, 0, (short) (c + 1), r, (short) (c + 3), r + 3));
            note.setString(new HSSFRichTextString(text));
            note.setAuthor("张伟");
            HSSFRow row = sheet.getRow(r) != null ? sheet.getRow(r) : sheet.createRow(r);
            (row.getCell(c) != null ? row.getCell(c) : row.createCell(c)).setCellComment(note);
        }

        static HSSFWorkbook mergedNotesPictures() {
            HSSFWorkbook book = new HSSFWorkbook();
            HSSFSheet sheet = productsSheet(book, "商品");
            int end = putProducts(sheet, 2101, 6);
            sheet.getRow(1).createCell(REMARK).setCellValue("两件同价");
            sheet.addMergedRegion(new CellRangeAddress(1, 2, REMARK, REMARK));
            sheet.addMergedRegion(new CellRangeAddress(3, 5, CATEGORY, CATEGORY));
            HSSFPatriarch drawing = sheet.createDrawingPatriarch();
            comment(sheet, drawing, 1, 1, "畅销品，注意补货");
            comment(sheet, drawing, 4, PRICE, "价格已核对");
            comment(sheet, drawing, end + 2, 2, "空单元格上的批注");
            int picture = book.addPicture(logo, Workbook.PICTURE_TYPE_PNG);
            drawing.createPicture(new HSSFClientAnchor(0, 0, 0, 0, (short) 1, end + 4, (short) 3, end + 8), picture);
            return book;
        }

        static HSSFWorkbook filterValidationFormats() {
            HSSFWorkbook book = new HSSFWorkbook();
            HSSFSheet sheet = productsSheet(book, "商品");
            int end = putProducts(sheet, 2201, 7);
            sheet.setAutoFilter(new CellRangeAddress(0, end - 1, 0, headings.length - 1));
            DataValidationHelper dv = sheet.getDataValidationHelper();
            sheet.addValidationData(dv.createValidation(dv.createExplicitListConstraint(new String[] {"袋", "瓶", "桶", "包"}),
                                                        new CellRangeAddressList(1, end + 20, 3, 3)));
            sheet.addValidationData(dv.createValidation(
                dv.createDecimalConstraint(DataValidationConstraint.OperatorType.GREATER_OR_EQUAL, "0", null),
                new CellRangeAddressList(1, end + 20, PRICE, PRICE)));
            HSSFSheetConditionalFormatting cf = sheet.getSheetConditionalFormatting();
            HSSFConditionalFormattingRule rule = cf.createConditionalFormattingRule(ComparisonOperator.GT, "30");
            rule.createPatternFormatting().setFillBackgroundColor(IndexedColors.ROSE.getIndex());
            cf.addConditionalFormatting(new CellRangeAddress[] {new CellRangeAddress(1, end - 1, PRICE, PRICE)}, rule);
            return book;
        }

        static HSSFWorkbook hiddenGroupedFrozen() {
            HSSFWorkbook book = new HSSFWorkbook();
            book.createSheet("隐藏").createRow(0).createCell(0).setCellValue("不该读到");
            book.setSheetHidden(0, true);
            HSSFSheet sheet = productsSheet(book, "商品");
            putProducts(sheet, 2301, 8);
            sheet.getRow(3).setZeroHeight(true);
            sheet.groupRow(5, 7);
            sheet.getRow(7).setZeroHeight(true);
            sheet.createFreezePane(2, 1);
            book.createSheet("其他").createRow(0).createCell(0).setCellValue("不该读到");
            book.setActiveSheet(1);
            book.setFirstVisibleTab(1);
            sheet.setSelected(true);
            return book;
        }

        static HSSFWorkbook pageSetup() {
            HSSFWorkbook book = new HSSFWorkbook();
            HSSFSheet sheet = productsSheet(book, "商品");
            int end = putProducts(sheet, 2401, 6);
            sheet.setMargin(Sheet.LeftMargin, 0.5);
            sheet.setMargin(Sheet.TopMargin, 0.8);
            sheet.getHeader().setCenter("商品价格表");
            sheet.getFooter().setRight("第 " + org.apache.poi.hssf.usermodel.HeaderFooter.page() + " 页");
            HSSFPrintSetup setup = sheet.getPrintSetup();
            setup.setLandscape(true);
            setup.setPaperSize(PrintSetup.A4_PAPERSIZE);
            book.setPrintArea(0, 0, headings.length - 1, 0, end - 1);
            sheet.setRepeatingRows(CellRangeAddress.valueOf("1:1"));
            sheet.setColumnWidth(1, 24 * 256);
            return book;
        }

        static HSSFWorkbook richTextDates() {
            HSSFWorkbook book = new HSSFWorkbook();
            HSSFSheet sheet = productsSheet(book, "商品");
            putProducts(sheet, 2501, DATE_FORMATS.length + 1);
            HSSFFont bold = book.createFont();
            bold.setBold(true);
            HSSFFont red = book.createFont();
            red.setColor(IndexedColors.RED.getIndex());
            String name = sheet.getRow(1).getCell(1).getStringCellValue();
            HSSFRichTextString rich = new HSSFRichTextString(name);
            rich.applyFont(0, 2, bold);
            rich.applyFont(2, name.length(), red);
            sheet.getRow(1).getCell(1).setCellValue(rich);
            HSSFDataFormat formats = book.createDataFormat();
            for (int i = 0; i < DATE_FORMATS.length; ++i) {
                HSSFCellStyle style = book.createCellStyle();
                style.setDataFormat(formats.getFormat(DATE_FORMATS[i]));
                HSSFCell cell = sheet.getRow(i + 2).createCell(REMARK);
                cell.setCellValue(date(2024, 3, 10 + i, 9, 30));
                cell.setCellStyle(style);
            }
            return book;
        }

        static HSSFWorkbook emptyRows() {
            HSSFWorkbook book = new HSSFWorkbook();
            HSSFSheet sheet = productsSheet(book, "商品");
            int[] layout = {1, 2, 4, 8, 9, 12};
            for (int i = 0; i < layout.length; ++i) put(sheet, layout[i], product(i, 2601 + i));
            sheet.createRow(3).setHeightInPoints(30);
            HSSFCellStyle grey = book.createCellStyle();
            grey.setFillForegroundColor(IndexedColors.GREY_25_PERCENT.getIndex());
            grey.setFillPattern(FillPatternType.SOLID_FOREGROUND);
            sheet.createRow(5).setRowStyle(grey);
            sheet.createRow(6).setZeroHeight(true);
            sheet.createRow(14).setHeightInPoints(25);
            sheet.createRow(16).createCell(3).setCellStyle(grey);
            return book;
        }

        static HSSFWorkbook formulas() {
            HSSFWorkbook book = new HSSFWorkbook();
            HSSFSheet sheet = productsSheet(book, "商品");
            int end = putProducts(sheet, 2701, 6);
            for (int r = 1; r < end; ++r) {
                sheet.getRow(r).createCell(MEMBER).setCellFormula("ROUND(G" + (r + 1) + "*0.9,2)");
                sheet.getRow(r).createCell(12).setCellFormula("\"HH\"&TEXT(A" + (r + 1) + ",\"0000\")");
            }
            HSSFRow total = sheet.createRow(end);
            total.createCell(0).setCellFormula("MAX(A2:A" + end + ")+1");
            total.createCell(1).setCellFormula("B2&\"（合计）\"");
            total.createCell(PRICE).setCellFormula("SUM(G2:G" + end + ")");
            HSSFFormulaEvaluator.evaluateAllFormulaCells(book); // the results stand in the file
            return book;
        }

        static HSSFWorkbook longTexts() {
            HSSFWorkbook book = new HSSFWorkbook();
            HSSFSheet sheet = productsSheet(book, "商品");
            putProducts(sheet, 2801, 5);
            sheet.getRow(2).createCell(REMARK).setCellValue(longText);
            sheet.getRow(4).createCell(REMARK).setCellValue(new StringBuilder(longText).reverse().toString());
            return book;
        }

        // The tables of the shapes below start at `top`, `left`; the rows and
        // columns around them hold no cells but a hyperlink's text.
        static HSSFSheet productsSheet(HSSFWorkbook book, String name, int top, int left) {
            HSSFSheet sheet = book.createSheet(name);
            HSSFRow row = sheet.createRow(top);
            for (int c = 0; c < headings.length; ++c) row.createCell(left + c).setCellValue(headings[c]);
            return sheet;
        }

        // The products below the headings at `top`, `left`; the row after them.
        static int putProducts(HSSFSheet sheet, int firstId, int count, int top, int left) {
            for (int i = 0; i < count; ++i) {
                HSSFRow row = sheet.createRow(top + 1 + i);
                String[] p = product(i, firstId + i);
                for (int c = 0; c < p.length; ++c) {
                    if (p[c].isEmpty()) continue;
                    if (NUMBER[c]) row.createCell(left + c).setCellValue(Double.parseDouble(p[c]));
                    else row.createCell(left + c).setCellValue(p[c]);
                }
            }
            return top + 1 + count;
        }

        static HSSFCell cell(HSSFSheet sheet, int r, int c) {
            HSSFRow row = sheet.getRow(r) != null ? sheet.getRow(r) : sheet.createRow(r);
            return row.getCell(c) != null ? row.getCell(c) : row.createCell(c);
        }

        // A note at r, c; no cell is made for it.
        static void note(HSSFPatriarch drawing, int r, int c, String text) {
            HSSFComment note = drawing.createCellComment(new HSSFClientAnchor(0, 0, 0, 0, (short) (c + 1), r, (short) (c + 3), r + 3));
            note.setString(new HSSFRichTextString(text));
            note.setAuthor("张伟");
            note.setAddress(r, c);
        }

        // A hyperlink on the cell at r, c, which gets `text` unless it holds one.
        static void link(HSSFSheet sheet, int r, int c, String url, String text) {
            HSSFCell cell = cell(sheet, r, c);
            if (cell.getCellType() == CellType.BLANK) cell.setCellValue(text);
            HSSFHyperlink link = sheet.getWorkbook().getCreationHelper().createHyperlink(org.apache.poi.common.usermodel.HyperlinkType.URL);
            link.setAddress(url);
            cell.setHyperlink(link);
        }

        // The logo at r, c; the workbook keeps one copy of it.
        static void picture(HSSFSheet sheet, HSSFPatriarch drawing, int r, int c) {
            HSSFWorkbook book = sheet.getWorkbook();
            int index = book.getAllPictures().isEmpty() ? book.addPicture(logo, Workbook.PICTURE_TYPE_PNG) : 1;
            drawing.createPicture(new HSSFClientAnchor(0, 0, 0, 0, (short) c, r, (short) (c + 2), r + 2), index);
        }

        static void validation(HSSFSheet sheet, int top, int left, int bottom, int right, boolean units) {
            DataValidationHelper dv = sheet.getDataValidationHelper();
            DataValidationConstraint rule = units ? dv.createExplicitListConstraint(new String[] {"袋", "瓶", "桶", "包"})
                : dv.createDecimalConstraint(DataValidationConstraint.OperatorType.GREATER_OR_EQUAL, "0", null);
            sheet.addValidationData(dv.createValidation(rule, new CellRangeAddressList(top, bottom, left, right)));
        }

        // A note, a hyperlink, a merged range, validation, an autofilter and a
        // picture inside the table at top, left that ends before row `end`.
        static void objectsInside(HSSFSheet sheet, HSSFPatriarch drawing, int top, int left, int end) {
            note(drawing, top + 1, left + 1, "畅销品，注意补货");
            link(sheet, top + 3, left + 1, "https://example.com/goods/3", "");
            sheet.addMergedRegion(new CellRangeAddress(top + 1, top + 2, left + REMARK, left + REMARK));
            validation(sheet, top + 1, left + 3, end - 1, left + 3, true);
            sheet.setAutoFilter(new CellRangeAddress(top, end - 1, left, left + headings.length - 1));
            picture(sheet, drawing, top + 2, left + 4);
        }

        // A hyperlink, a note, an empty merged range, validation and a picture below it.
        static void objectsBelow(HSSFSheet sheet, HSSFPatriarch drawing, int left, int end) {
            link(sheet, end + 1, left, "https://example.com/supplier", "供货商网站");
            note(drawing, end + 2, left + 2, "空单元格上的批注");
            sheet.addMergedRegion(new CellRangeAddress(end + 3, end + 3, left, left + 2));
            validation(sheet, end, left + PRICE, end + 20, left + PRICE, false);
            picture(sheet, drawing, end + 4, left + 1);
        }

        static HSSFWorkbook tableA1ObjectsInsideBelow() {
            HSSFWorkbook book = new HSSFWorkbook();
            HSSFSheet sheet = productsSheet(book, "商品", 0, 0);
            int end = putProducts(sheet, 2901, 6, 0, 0);
            HSSFPatriarch drawing = sheet.createDrawingPatriarch();
            objectsInside(sheet, drawing, 0, 0, end);
            objectsBelow(sheet, drawing, 0, end);
            int right = headings.length + 1;
            link(sheet, 1, right, "https://example.com/price-list", "价目表");
            note(drawing, 2, right, "右边的批注");
            sheet.addMergedRegion(new CellRangeAddress(4, 5, right, right + 1));
            validation(sheet, 1, right, 10, right, true);
            picture(sheet, drawing, 7, right);
            return book;
        }

        static HSSFWorkbook tableC4ObjectsAboveLeftInsideBelow() {
            HSSFWorkbook book = new HSSFWorkbook();
            HSSFSheet sheet = productsSheet(book, "商品", 3, 2);
            int end = putProducts(sheet, 2911, 6, 3, 2);
            HSSFPatriarch drawing = sheet.createDrawingPatriarch();
            // Above: rows 1-3 hold only the hyperlink's text in C2.
            sheet.addMergedRegion(new CellRangeAddress(0, 0, 4, 7));
            link(sheet, 1, 2, "https://example.com/supplier", "供货商网站");
            note(drawing, 2, 4, "表上的批注");
            validation(sheet, 0, 3, 2, 3, true);
            picture(sheet, drawing, 0, 9);
            // Left: columns A-B hold only the hyperlink's text in B7.
            link(sheet, 6, 1, "https://example.com/help", "说明");
            note(drawing, 5, 0, "左边的批注");
            sheet.addMergedRegion(new CellRangeAddress(10, 11, 0, 1));
            validation(sheet, 4, 0, 9, 0, false);
            picture(sheet, drawing, 7, 0);
            objectsInside(sheet, drawing, 3, 2, end);
            objectsBelow(sheet, drawing, 2, end);
            return book;
        }

        static HSSFWorkbook tableC3EmptySheetBefore() {
            HSSFWorkbook book = new HSSFWorkbook();
            book.createSheet("空白");
            HSSFSheet sheet = productsSheet(book, "商品", 2, 2);
            putProducts(sheet, 2921, 6, 2, 2);
            book.setActiveSheet(1);
            book.setSelectedTab(1);
            return book;
        }

        static HSSFWorkbook emptySheetInFront() {
            HSSFWorkbook book = new HSSFWorkbook();
            book.createSheet("空白");
            putProducts(productsSheet(book, "商品", 0, 0), 2931, 6, 0, 0);
            return book;
        }
    }

    static class Jxl {
        static void writeAll(File out) throws Exception {
            mergedNotes(new File(out, "jxl-merged-notes.xls"));
            pictureHiddenGroupedFrozen(new File(out, "jxl-picture-hidden-grouped-frozen.xls"));
            pageSetupDates(new File(out, "jxl-page-setup-chinese-dates.xls"));
            validationFormulas(new File(out, "jxl-validation-formulas.xls"));
            emptyRowsLongTexts(new File(out, "jxl-empty-rows-long-texts.xls"));
            severalSheets(new File(out, "jxl-several-sheets.xls"));
            tableA1ObjectsInsideBelow(new File(out, "jxl-table-a1-objects-inside-below.xls"));
            tableC4ObjectsAboveLeftInsideBelow(new File(out, "jxl-table-c4-objects-above-left-inside-below.xls"));
            tableC3EmptySheetBefore(new File(out, "jxl-table-c3-empty-sheet-before.xls"));
            emptySheetInFront(new File(out, "jxl-empty-sheet-in-front.xls"));
            tableAt(new File(out, "jxl-table-a65.xls"), 8501, 64, 0, 30, false);
            tableAt(new File(out, "jxl-table-a100-frozen.xls"), 8601, 99, 0, 30, true);
            tableAt(new File(out, "jxl-table-a200.xls"), 8701, 199, 0, 30, false);
            tableAt(new File(out, "jxl-table-z100-frozen.xls"), 8801, 99, 25, 30, true);
            gap(new File(out, "jxl-gap-35-blank-rows.xls"), 8901, 35, false);
            gap(new File(out, "jxl-gap-100-blank-rows-styled-blanks.xls"), 9001, 100, true);
        }

        static jxl.write.WritableWorkbook book(File file) throws Exception {
            jxl.WorkbookSettings settings = new jxl.WorkbookSettings();
            settings.setEncoding("UTF-8");
            return jxl.Workbook.createWorkbook(file, settings);
        }

        static jxl.write.WritableSheet productsSheet(jxl.write.WritableWorkbook book, String name, int index) throws Exception {
            jxl.write.WritableSheet sheet = book.createSheet(name, index);
            for (int c = 0; c < headings.length; ++c) sheet.addCell(new jxl.write.Label(c, 0, headings[c]));
            return sheet;
        }

        static void put(jxl.write.WritableSheet sheet, int r, String[] p) throws Exception {
            for (int c = 0; c < p.length; ++c) {
                if (p[c].isEmpty()) continue;
                if (NUMBER[c]) sheet.addCell(new jxl.write.Number(c, r, Double.parseDouble(p[c])));
                else sheet.addCell(new jxl.write.Label(c, r, p[c]));
            }
        }

        static int putProducts(jxl.write.WritableSheet sheet, int firstId, int count) throws Exception {
            for (int i = 0; i < count; ++i) put(sheet, i + 1, product(i, firstId + i));
            return count + 1;
        }

        static void note(jxl.write.WritableSheet sheet, int c, int r, String text) throws Exception {
            jxl.write.WritableCell cell = sheet.getWritableCell(c, r);
            if (cell.getType() == jxl.CellType.EMPTY) {
                cell = new jxl.write.Blank(c, r);
                sheet.addCell(cell);
            }
            jxl.write.WritableCellFeatures features = new jxl.write.WritableCellFeatures();
            features.setComment(text);
            cell.setCellFeatures(features);
        }

        static void mergedNotes(File file) throws Exception {
            jxl.write.WritableWorkbook book = book(file);
            jxl.write.WritableSheet sheet = productsSheet(book, "商品", 0);
            int end = putProducts(sheet, 3101, 6);
            sheet.addCell(new jxl.write.Label(REMARK, 1, "两件同价"));
            sheet.mergeCells(REMARK, 1, REMARK, 2);
            sheet.mergeCells(CATEGORY, 3, CATEGORY, 5);
            note(sheet, 1, 1, "畅销品，注意补货");
            note(sheet, PRICE, 4, "价格已核对");
            book.write();
            book.close();
        }

        static void pictureHiddenGroupedFrozen(File file) throws Exception {
            jxl.write.WritableWorkbook book = book(file);
            jxl.write.WritableSheet sheet = productsSheet(book, "商品", 0);
            int end = putProducts(sheet, 3201, 8);
            sheet.addImage(new jxl.write.WritableImage(1, end + 2, 2, 3, logo));
            jxl.CellView hidden = new jxl.CellView();
            hidden.setHidden(true);
            sheet.setRowView(3, hidden);
            sheet.setRowGroup(5, 7, false);
            sheet.getSettings().setHorizontalFreeze(2);
            sheet.getSettings().setVerticalFreeze(1);
            book.write();
            book.close();
        }

        static void pageSetupDates(File file) throws Exception {
            jxl.write.WritableWorkbook book = book(file);
            jxl.write.WritableSheet sheet = productsSheet(book, "商品", 0);
            int end = putProducts(sheet, 3301, DATE_FORMATS.length + 1);
            jxl.SheetSettings s = sheet.getSettings();
            s.setOrientation(jxl.format.PageOrientation.LANDSCAPE);
            s.setPaperSize(jxl.format.PaperSize.A4);
            s.setLeftMargin(0.5);
            s.setTopMargin(0.8);
            s.getHeader().getCentre().append("商品价格表");
            s.getFooter().getRight().appendPageNumber();
            s.setPrintArea(0, 0, headings.length - 1, end - 1);
            s.setPrintTitlesRow(0, 0);
            for (int i = 0; i < DATE_FORMATS.length; ++i) {
                jxl.write.WritableCellFormat f = new jxl.write.WritableCellFormat(new jxl.write.DateFormat(DATE_FORMATS[i]));
                sheet.addCell(new jxl.write.DateTime(REMARK, i + 2, date(2024, 3, 10 + i, 9, 30), f, jxl.write.DateTime.GMT));
            }
            book.write();
            book.close();
        }

        static void validationFormulas(File file) throws Exception {
            jxl.write.WritableWorkbook book = book(file);
            jxl.write.WritableSheet sheet = productsSheet(book, "商品", 0);
            int end = putProducts(sheet, 3401, 6);
            for (int r = 1; r < end; ++r) {
                sheet.addCell(new jxl.write.Formula(MEMBER, r, "ROUND(G" + (r + 1) + "*0.9,2)"));
                jxl.write.WritableCellFeatures units = new jxl.write.WritableCellFeatures();
                units.setDataValidationList(java.util.Arrays.asList("袋", "瓶", "桶", "包"));
                ((jxl.write.WritableCell) sheet.getWritableCell(3, r)).setCellFeatures(units);
            }
            sheet.addCell(new jxl.write.Formula(PRICE, end, "SUM(G2:G" + end + ")"));
            book.write();
            book.close();
        }

        static void emptyRowsLongTexts(File file) throws Exception {
            jxl.write.WritableWorkbook book = book(file);
            jxl.write.WritableSheet sheet = productsSheet(book, "商品", 0);
            int[] layout = {1, 2, 4, 8, 9, 12};
            for (int i = 0; i < layout.length; ++i) put(sheet, layout[i], product(i, 3501 + i));
            sheet.setRowView(3, 600);
            jxl.CellView hidden = new jxl.CellView();
            hidden.setHidden(true);
            sheet.setRowView(6, hidden);
            sheet.addCell(new jxl.write.Label(REMARK, 2, longText));
            sheet.addCell(new jxl.write.Label(REMARK, 9, new StringBuilder(longText).reverse().toString()));
            book.write();
            book.close();
        }

        static void severalSheets(File file) throws Exception {
            jxl.write.WritableWorkbook book = book(file);
            String[] names = {"饮料", "粮油", "日用"};
            for (int n = 0; n < names.length; ++n) putProducts(productsSheet(book, names[n], n), 3600 + 10 * n, 4);
            book.write();
            book.close();
        }
        // The tables of the shapes below start at `top`, `left`. JExcelApi
        // ties notes and validation to cells: it writes a blank cell for each
        // on an empty one.
        static jxl.write.WritableSheet productsSheet(jxl.write.WritableWorkbook book, String name, int index, int top, int left) throws Exception {
            jxl.write.WritableSheet sheet = book.createSheet(name, index);
            for (int c = 0; c < headings.length; ++c) sheet.addCell(new jxl.write.Label(left + c, top, headings[c]));
            return sheet;
        }

        static int putProducts(jxl.write.WritableSheet sheet, int firstId, int count, int top, int left) throws Exception {
            for (int i = 0; i < count; ++i) {
                String[] p = product(i, firstId + i);
                for (int c = 0; c < p.length; ++c) {
                    if (p[c].isEmpty()) continue;
                    if (NUMBER[c]) sheet.addCell(new jxl.write.Number(left + c, top + 1 + i, Double.parseDouble(p[c])));
                    else sheet.addCell(new jxl.write.Label(left + c, top + 1 + i, p[c]));
                }
            }
            return top + 1 + count;
        }

        static void link(jxl.write.WritableSheet sheet, int r, int c, String url, String text) throws Exception {
            sheet.addHyperlink(new jxl.write.WritableHyperlink(c, r, c, r, new java.net.URL(url), text));
        }

        static void picture(jxl.write.WritableSheet sheet, int r, int c) {
            sheet.addImage(new jxl.write.WritableImage(c, r, 2, 2, logo));
        }

        // A list of units on each cell of a column, from row `top` to `bottom`.
        static void units(jxl.write.WritableSheet sheet, int top, int bottom, int c) throws Exception {
            for (int r = top; r <= bottom; ++r) {
                jxl.write.WritableCell cell = sheet.getWritableCell(c, r);
                if (cell.getType() == jxl.CellType.EMPTY) {
                    cell = new jxl.write.Blank(c, r);
                    sheet.addCell(cell);
                }
                jxl.write.WritableCellFeatures features = new jxl.write.WritableCellFeatures();
                features.setDataValidationList(java.util.Arrays.asList("袋", "瓶", "桶", "包"));
                cell.setCellFeatures(features);
            }
        }

        static void objectsInside(jxl.write.WritableSheet sheet, int top, int left, int end) throws Exception {
            note(sheet, left + 1, top + 1, "畅销品，注意补货");
            link(sheet, top + 3, left + 1, "https://example.com/goods/3", sheet.getCell(left + 1, top + 3).getContents());
            sheet.mergeCells(left + REMARK, top + 1, left + REMARK, top + 2);
            units(sheet, top + 1, end - 1, left + 3);
            picture(sheet, top + 2, left + 4);
        }

        static void objectsBelow(jxl.write.WritableSheet sheet, int left, int end) throws Exception {
            link(sheet, end + 1, left, "https://example.com/supplier", "供货商网站");
            note(sheet, left + 2, end + 2, "空单元格上的批注");
            sheet.mergeCells(left, end + 3, left + 2, end + 3);
            units(sheet, end, end + 2, left + 3);
            picture(sheet, end + 4, left + 1);
        }

        static void tableA1ObjectsInsideBelow(File file) throws Exception {
            jxl.write.WritableWorkbook book = book(file);
            jxl.write.WritableSheet sheet = productsSheet(book, "商品", 0, 0, 0);
            int end = putProducts(sheet, 3701, 6, 0, 0);
            objectsInside(sheet, 0, 0, end);
            objectsBelow(sheet, 0, end);
            int right = headings.length + 1;
            link(sheet, 1, right, "https://example.com/price-list", "价目表");
            note(sheet, right, 2, "右边的批注");
            sheet.mergeCells(right, 4, right + 1, 5);
            picture(sheet, 7, right);
            book.write();
            book.close();
        }

        static void tableC4ObjectsAboveLeftInsideBelow(File file) throws Exception {
            jxl.write.WritableWorkbook book = book(file);
            jxl.write.WritableSheet sheet = productsSheet(book, "商品", 0, 3, 2);
            int end = putProducts(sheet, 3711, 6, 3, 2);
            sheet.mergeCells(4, 0, 7, 0);
            link(sheet, 1, 2, "https://example.com/supplier", "供货商网站");
            note(sheet, 4, 2, "表上的批注");
            units(sheet, 0, 2, 3);
            picture(sheet, 0, 9);
            link(sheet, 6, 1, "https://example.com/help", "说明");
            note(sheet, 0, 5, "左边的批注");
            sheet.mergeCells(0, 10, 1, 11);
            units(sheet, 6, 9, 0); // below the note: a cell's validation takes the place of its note
            picture(sheet, 7, 0);
            objectsInside(sheet, 3, 2, end);
            objectsBelow(sheet, 2, end);
            book.write();
            book.close();
        }

        static void tableC3EmptySheetBefore(File file) throws Exception {
            jxl.write.WritableWorkbook book = book(file);
            book.createSheet("空白", 0);
            jxl.write.WritableSheet sheet = productsSheet(book, "商品", 1, 2, 2);
            putProducts(sheet, 3721, 6, 2, 2);
            sheet.getSettings().setSelected(true);
            book.getSheet(0).getSettings().setSelected(false);
            book.write();
            book.close();
        }

        static void emptySheetInFront(File file) throws Exception {
            jxl.write.WritableWorkbook book = book(file);
            book.createSheet("空白", 0);
            putProducts(productsSheet(book, "商品", 1, 0, 0), 3731, 6, 0, 0);
            book.write();
            book.close();
        }

        // The shapes below leave whole blocks of 32 rows (as the file cuts
        // the cell table) empty, or holding only styled blank cells.

        // The table at top, left; with frozen panes, the headings and the
        // columns up to the names stay in view.
        static void tableAt(File file, int firstId, int top, int left, int count, boolean frozen) throws Exception {
            jxl.write.WritableWorkbook book = book(file);
            jxl.write.WritableSheet sheet = productsSheet(book, "商品", 0, top, left);
            putProducts(sheet, firstId, count, top, left);
            if (frozen) {
                sheet.getSettings().setHorizontalFreeze(left + 2);
                sheet.getSettings().setVerticalFreeze(top + 1);
            }
            book.write();
            book.close();
        }

        // Twelve products, `gap` blank rows, twelve more. With styled blanks,
        // grey blank cells stand in one block of the gap (rows 65-96), and the
        // block before it (rows 33-64) stays empty.
        static void gap(File file, int firstId, int gap, boolean styledBlanks) throws Exception {
            jxl.write.WritableWorkbook book = book(file);
            jxl.write.WritableSheet sheet = productsSheet(book, "商品", 0, 0, 0);
            int end = putProducts(sheet, firstId, 12, 0, 0);
            for (int i = 0; i < 12; ++i) put(sheet, end + gap + i, product(12 + i, firstId + 12 + i));
            if (styledBlanks) {
                jxl.write.WritableCellFormat grey = new jxl.write.WritableCellFormat();
                grey.setBackground(jxl.format.Colour.GREY_25_PERCENT);
                for (int c = 2; c <= 4; ++c) sheet.addCell(new jxl.write.Blank(c, end + 60, grey));
                sheet.addCell(new jxl.write.Blank(6, end + 70, grey));
            }
            book.write();
            book.close();
        }

        // A copy of another writer's workbook as JExcelApi reads and writes it
        // back (its formulas are written anew from what it read).
        static void copy(File in, File folder) throws Exception {
            String name = in.getName().replaceFirst("\\.xls$", "");
            jxl.Workbook read = jxl.Workbook.getWorkbook(in);
            jxl.write.WritableWorkbook book = jxl.Workbook.createWorkbook(new File(folder, "jxl-copy-" + name + ".xls"), read);
            book.write();
            book.close();
            read.close();
        }
    }
}
