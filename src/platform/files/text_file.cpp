#include "platform/files/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <iconv.h>
#include <optional>

namespace pf::files {

namespace {
// GB18030 through glibc's iconv, for a Qt built without ICU's converters.
std::optional<QByteArray> iconvConvert(const QByteArray& bytes, const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QByteArray out;
    out.resize(bytes.size() * 4 + 16);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* dst = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) == size_t(-1)) {
            if (errno == E2BIG)
                break; // cannot happen with 4x room; stop rather than loop
            // A byte that is not valid: keep a replacement and go on.
            ++in;
            --inLeft;
            if (outLeft > 0) {
                *dst++ = '?';
                --outLeft;
            }
        }
    }
    iconv_close(cd);
    out.resize(out.size() - qsizetype(outLeft));
    return out;
}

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
    if (const auto utf8 = iconvConvert(bytes, "UTF-8", "GB18030"))
        return QString::fromUtf8(*utf8);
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
    if (encoder.isValid())
        return encoder.encode(text);
    if (const auto gb = iconvConvert(text.toUtf8(), "GB18030", "UTF-8"))
        return *gb;
    return text.toUtf8();
}

struct TextWriter::Impl {
    QSaveFile file;
    // One encoder for every line; invalid where Qt has no GB18030 of its own.
    QStringEncoder encoder{"GB18030", QStringEncoder::Flag::Stateless};
    // Lines are gathered here and written in large pieces by the writer itself,
    // so that a failed write is seen at once, with the system's reason.
    QByteArray pending;
    bool failed = false;

    bool writePending(QString& error)
    {
        // A write cut short (a disk filling up) is tried again for the rest,
        // which then fails with the system's reason.
        for (qsizetype done = 0; done < pending.size();) {
            const qint64 written = file.write(pending.constData() + done, pending.size() - done);
            if (written <= 0) {
                error = file.errorString();
                failed = true;
                return false;
            }
            done += qsizetype(written);
        }
        pending.resize(0); // keeps its room for the next piece
        return true;
    }
};

namespace {
constexpr qsizetype kWriteChunk = 64 * 1024;
} // namespace

TextWriter::TextWriter() : d(new Impl) {}
TextWriter::~TextWriter()
{
    discard();
    delete d;
}

bool TextWriter::open(const QString& path)
{
    discard();
    d->failed = false;
    if (QFileInfo(path).isDir()) {
        m_error = QStringLiteral("%1 是文件夹").arg(path);
        return false;
    }
    d->file.setFileName(path);
    d->pending.clear();
    if (!d->file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_error = d->file.errorString();
        return false;
    }
    return true;
}

bool TextWriter::writeLine(const QString& line)
{
    if (!d->file.isOpen() || d->failed)
        return false;
    d->pending += d->encoder.isValid() ? QByteArray(d->encoder.encode(line)) : encodeGb18030(line);
    d->pending += "\r\n";
    return d->pending.size() < kWriteChunk || d->writePending(m_error);
}

bool TextWriter::close()
{
    if (!d->file.isOpen())
        return !d->failed;
    if (d->failed || !d->writePending(m_error)) {
        d->file.cancelWriting();
        d->file.commit(); // only removes the temporary file
        return false;
    }
    if (!d->file.commit()) {
        m_error = d->file.errorString();
        d->failed = true;
        return false;
    }
    return true;
}

void TextWriter::discard()
{
    if (!d->file.isOpen())
        return;
    d->file.cancelWriting();
    d->file.commit();
}

} // namespace pf::files
