// Workbooks protected against changes but not against opening, written by
// Apache POI's HSSF (Debian's libapache-poi-java): POI encrypts them with
// the file format's default password, as Excel does, with RC4 CryptoAPI
// and with RC4; and one with a password to open it. (POI's XOR obfuscation
// obfuscates the globals twice over: no sample of that.)
//   java -cp /usr/share/java/poi.jar:/usr/share/java/commons-collections4.jar:\
//     /usr/share/java/commons-math3.jar WriteProtectedWorkbooks.java <folder>
import java.io.FileOutputStream;
import java.lang.reflect.Field;
import java.nio.file.Path;

import org.apache.poi.hssf.record.FilePassRecord;
import org.apache.poi.hssf.record.ProtectRecord;
import org.apache.poi.hssf.record.crypto.Biff8EncryptionKey;
import org.apache.poi.hssf.usermodel.HSSFRow;
import org.apache.poi.hssf.usermodel.HSSFSheet;
import org.apache.poi.hssf.usermodel.HSSFWorkbook;
import org.apache.poi.poifs.crypt.EncryptionInfo;
import org.apache.poi.poifs.crypt.EncryptionMode;

public class WriteProtectedWorkbooks {
    // The import's columns.
    static final String[] HEADINGS = {"流水号", "品名", "规格", "单位", "产地", "等级", "零售价", "会员价", "条码",
                                      "原价", "降价", "物价员", "货号", "分类", "备注"};
    static final String[] NAMES = {"可口可乐", "康师傅冰红茶", "雪碧柠檬味汽水", "统一老坛酸菜牛肉面", "农夫山泉"};

    // Two hundred products: enough shared strings to go on in CONTINUE
    // records, and a stream of many 1024-byte blocks.
    static HSSFWorkbook products() {
        HSSFWorkbook book = new HSSFWorkbook();
        HSSFSheet sheet = book.createSheet("商品");
        HSSFRow head = sheet.createRow(0);
        for (int c = 0; c < HEADINGS.length; c++) head.createCell(c).setCellValue(HEADINGS[c]);
        for (int i = 1; i <= 200; i++) {
            HSSFRow row = sheet.createRow(i);
            String[] texts = {null, NAMES[i % NAMES.length] + i, (100 + i) + "ml", "瓶", "浙江杭州", "合格品", null, null,
                              String.valueOf(6902943000000L + i), null, null, "李明", String.format("YL%04d", i), "饮料",
                              i % 7 == 0 ? "备注" + i : null};
            for (int c = 0; c < texts.length; c++)
                if (texts[c] != null) row.createCell(c).setCellValue(texts[c]);
            row.createCell(0).setCellValue(9000 + i);
            row.createCell(6).setCellValue(1 + i * 0.25);
            row.createCell(7).setCellValue(1 + i * 0.2);
            row.createCell(9).setCellValue(1 + i * 0.25);
        }
        ProtectRecord structure = (ProtectRecord) book.getInternalWorkbook().findFirstRecordBySid(ProtectRecord.sid);
        structure.setProtect(true);
        sheet.protectSheet("");
        return book;
    }

    // RC4 leaves the document's properties unencrypted, as Excel does;
    // POI only knows to say so for CryptoAPI.
    static FilePassRecord filePass(EncryptionMode mode) throws Exception {
        FilePassRecord record = new FilePassRecord(mode);
        EncryptionInfo info = record.getEncryptionInfo();
        Field flags = EncryptionInfo.class.getDeclaredField("encryptionFlags");
        flags.setAccessible(true);
        flags.setInt(info, EncryptionInfo.flagDocProps.set(flags.getInt(info)));
        return record;
    }

    static void write(Path folder, String name, EncryptionMode mode, String password) throws Exception {
        HSSFWorkbook book = products();
        if (mode != null) book.getInternalWorkbook().getWorkbookRecordList().add(1, filePass(mode));
        Biff8EncryptionKey.setCurrentUserPassword(password);
        try (FileOutputStream out = new FileOutputStream(folder.resolve(name).toFile())) {
            book.write(out);
        } finally {
            Biff8EncryptionKey.setCurrentUserPassword(null);
        }
    }

    public static void main(String[] args) throws Exception {
        Path folder = Path.of(args[0]);
        String open = "VelvetSweatshop";
        write(folder, "protected-structure-poi-cryptoapi.xls", null, open);
        write(folder, "protected-structure-poi-rc4.xls", EncryptionMode.binaryRC4, open);
        write(folder, "open-password-poi.xls", null, "secret");
    }
}
