#pragma once
// Text files as the shop's other programs write them: a BOM or valid UTF-8 is
// read as such, anything else as GB18030. Written text is GB18030 with CR LF.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace pf::files {

// Decode bytes: UTF-8/UTF-16 with a BOM, valid UTF-8, else GB18030.
QString decodeText(const QByteArray& bytes);
// Null when the file cannot be read (missing, a folder, no permission).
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
