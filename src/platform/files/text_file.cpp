#include "platform/files/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringEncoder>

namespace pf::files {

namespace {
bool isValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = decoder.decode(bytes);
    return !decoder.hasError();
}
} // namespace

QString decodeText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    QStringDecoder gb("GB18030");
    if (gb.isValid())
        return gb.decode(bytes);
    return QString::fromLatin1(bytes);
}

std::optional<QString> readText(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decodeText(file.readAll());
}

QByteArray encodeGb18030(const QString& text)
{
    QStringEncoder encoder("GB18030", QStringEncoder::Flag::Stateless);
    if (!encoder.isValid())
        return text.toUtf8();
    return encoder.encode(text);
}

struct TextWriter::Impl {
    QFile file;
};

TextWriter::TextWriter() : d(new Impl) {}
TextWriter::~TextWriter()
{
    close();
    delete d;
}

bool TextWriter::open(const QString& path)
{
    d->file.setFileName(path);
    if (!d->file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = d->file.errorString();
        return false;
    }
    return true;
}

bool TextWriter::writeLine(const QString& line)
{
    if (!d->file.isOpen())
        return false;
    const QByteArray bytes = encodeGb18030(line) + "\r\n";
    if (d->file.write(bytes) != bytes.size()) {
        m_error = d->file.errorString();
        return false;
    }
    return true;
}

bool TextWriter::close()
{
    if (!d->file.isOpen())
        return true;
    const bool ok = d->file.flush();
    if (!ok)
        m_error = d->file.errorString();
    d->file.close();
    return ok;
}

} // namespace pf::files
