#pragma once
// Text files as the shop's other programs write them: a BOM means UTF-8 (or
// UTF-16); otherwise UTF-8 or GB18030, whichever reads as a Chinese shop's
// text. Written text is GB18030 with CR LF.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace pf::files {

// Decode bytes: UTF-8/UTF-16 with a BOM; else whichever reading, UTF-8 or
// GB18030, looks more like a Chinese shop's text (UTF-8 on a tie).
// The one rule for settings files and imported text alike.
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
