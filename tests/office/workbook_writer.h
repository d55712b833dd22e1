#pragma once
// Workbooks written record by record (Excel 97, or Excel 95, in a compound
// document), so that a test can hold every kind of cell a writer may use,
// byte for byte.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace test {

class WorkbookWriter {
public:
    enum class Version { Excel97, Excel95 };
    explicit WorkbookWriter(Version version = Version::Excel97) : m_version(version) {}

    // Globals: cell formats (XF) in order, their format numbers; a custom
    // format code for a number (164 and up); the shared strings, in records
    // of at most `recordLimit` bytes of strings: a string cut by a record's
    // end goes on in a CONTINUE record, with its own 8- or 16-bit option
    // (8-bit wherever the characters allow).
    void addCellFormat(quint16 format) { m_xfFormats.append(format); }
    void addFormat(quint16 number, const QString& code);
    void setSharedStrings(const QStringList& strings, int recordLimit = 8224);
    // The shared strings as given: the SST record's body, then those of its
    // CONTINUE records.
    void setSharedStringRecords(const QList<QByteArray>& bodies);
    // Excel 95: the code page of the texts (the CODEPAGE record).
    void setCodePage(quint16 codePage) { m_codePage = codePage; }
    // Sheet records, in order, after the sheet's start and before its end.
    // Unless one of them is a DIMENSIONS record, the sheet starts with one
    // that names the rows of its cell records, as every writer's does.
    void addSheetRecord(quint16 type, const QByteArray& body);
    // A sheet without DIMENSIONS.
    void leaveOutDimensions() { m_dimensions = false; }

    // Sheets besides the worksheet, for the reader to choose among: each
    // listed (BOUNDSHEET) with `type`, before the worksheet or after it, its
    // substream (any bytes) written after the worksheet's.
    void addOtherSheet(quint8 type, const QByteArray& substream, bool listedFirst = false);
    // The worksheet listed `times` times over, each naming its one substream.
    void listWorksheet(int times) { m_worksheetListings = times; }
    // The tab saved in front (WINDOW1), by its place among the listings.
    void setFrontTab(quint16 tab) { m_frontTab = tab; }

    // The file: globals, the worksheet, then the other sheets, in a compound document.
    QByteArray file() const;
    // A BOF record of this version of the kind given (0x0010 a worksheet, 0x0020 a chart).
    QByteArray bof(quint16 kind) const;
    static QByteArray record(quint16 type, const QByteArray& body);

    // Encoded pieces for the records above: a text with a 16-bit length,
    // option byte and characters (8-bit when `wide` is false).
    static QByteArray unicodeString(const QString& text, bool wide = true);
    static QByteArray cellHead(quint16 row, quint16 column, quint16 xf = 0);
    static QByteArray u16(quint16 v);
    static QByteArray u32(quint32 v);
    static QByteArray f64(double v);

private:
    QByteArray sheetRecords() const;
    // A compound document holding one stream of that name, of any size.
    static QByteArray compoundDocument(QByteArray stream, const QString& name);
    struct OtherSheet {
        quint8 type;
        QByteArray substream;
        bool listedFirst;
    };
    QByteArray text(const QString& text, int lengthBytes) const; // by the version
    Version m_version;
    quint16 m_codePage = 1252;
    QList<quint16> m_xfFormats;
    QByteArray m_formats;
    QByteArray m_sharedStrings;
    QByteArray m_sheet;
    bool m_dimensions = true;
    QList<OtherSheet> m_others;
    int m_worksheetListings = 1;
    quint16 m_frontTab = 0;
};

} // namespace test
