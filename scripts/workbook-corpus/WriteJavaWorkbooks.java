// The corpus's workbooks written by Apache POI (HSSF) and JExcelApi.
// Usage: java WriteJavaWorkbooks FOLDER_WITH_PRODUCTS OUT_FOLDER
// (products.tsv, long-text.txt and logo.png come from the corpus's Python helpers).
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
    }

    static class Jxl {
        static void writeAll(File out) throws Exception {
            mergedNotes(new File(out, "jxl-merged-notes.xls"));
            pictureHiddenGroupedFrozen(new File(out, "jxl-picture-hidden-grouped-frozen.xls"));
            pageSetupDates(new File(out, "jxl-page-setup-chinese-dates.xls"));
            validationFormulas(new File(out, "jxl-validation-formulas.xls"));
            emptyRowsLongTexts(new File(out, "jxl-empty-rows-long-texts.xls"));
            severalSheets(new File(out, "jxl-several-sheets.xls"));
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
    }
}
