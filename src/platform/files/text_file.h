#pragma once
// Text files as the shop's other programs write them: a BOM means UTF-8 (or
// UTF-16); otherwise UTF-8 or the shop's code page, whichever reads as a
// Chinese shop's text. The shop's code page is GB18030 as Windows' code page
// 936 writes it: a lone 0x80 is the euro sign. Written text is GB18030 with
// CR LF (the euro sign as A2 E3, which reads back as one).
#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <optional>

namespace pf::files {

enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Gb18030 };

struct TextStart {
    TextEncoding encoding = TextEncoding::Utf8;
    int bomBytes = 0; // the byte-order mark before the text
};

// The encoding of a text: UTF-8/UTF-16 with a BOM; else whichever reading,
// UTF-8 or GB18030, looks more like a Chinese shop's text (UTF-8 on a tie),
// judged on its first 64K characters. `head` holds the whole text, or when
// `whole` is false its first bytes only. The one rule for settings files and
// imported text alike.
TextStart textStart(QByteArrayView head, bool whole);
// Whether bytes can be the start of a text: none of them a control character
// but TAB, LF or CR (in UTF-16, known by its byte-order mark, any byte can be).
bool mayBeText(QByteArrayView head);

// Decodes a text piece by piece: a character cut at a piece's end is
// completed by the next piece; bytes that are no character become U+FFFD.
class TextDecoder {
public:
    explicit TextDecoder(TextEncoding encoding);
    // Appends the characters of the next piece to `out`.
    void decode(QByteArrayView piece, QString& out);
    // The end of the text: a character left cut off becomes U+FFFD.
    void finish(QString& out);

private:
    bool m_gb18030;
    QStringDecoder m_qt;
    QByteArray m_pending;
};

// A whole text decoded by the rule of textStart.
QString decodeText(const QByteArray& bytes);
// Null when the file cannot be read (missing, not a regular file, no permission).
std::optional<QString> readText(const QString& path);

// GB18030 bytes of a text (characters it cannot hold become '?').
QByteArray encodeGb18030(const QString& text);

// Writes lines one by one, each ended with CR LF, in GB18030. The lines go to
// a temporary file beside the target; close() puts it in the target's place,
// so a file that could not be written in full never looks complete.
class TextWriter {
public:
    TextWriter();
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    bool open(const QString& path); // false with errorString() (a folder, no such folder, ...)
    bool writeLine(const QString& line);
    // Replaces the target with what was written; false with errorString() when
    // any write or the replacement failed (the target is then untouched).
    bool close();
    // Drops what was written; the target stays as it was. The destructor of a
    // writer that was not closed does the same.
    void discard();
    QString errorString() const { return m_error; }

private:
    struct Impl;
    Impl* d;
    QString m_error;
};

} // namespace pf::files
