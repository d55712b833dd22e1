#include "platform/files/tab_text.h"

#include "platform/files/regular_file.h"
#include "platform/files/text_file.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace pf::files {

namespace {
constexpr qsizetype kPiece = qsizetype(1) << 20;
// Enough bytes for the first 64K characters in any of the encodings.
constexpr qsizetype kHead = 256 * 1024;

class TabTextRows : public RowSource {
public:
    TabTextRows(int fd, TextEncoding encoding) : m_fd(fd), m_decoder(encoding)
    {
        // A piece's characters and the line it cut, without growing on the way.
        m_text.reserve(kPiece + kHead);
    }
    ~TabTextRows() override { ::close(m_fd); }

    // The first bytes, already read (with the byte-order mark left out).
    void start(QByteArrayView head, bool whole)
    {
        m_decoder.decode(head, m_text);
        m_ended = whole;
        if (whole)
            m_decoder.finish(m_text);
    }

    bool next(std::vector<QStringView>& fields) override
    {
        if (!m_failure.isEmpty()) return false;
        qsizetype lineEnd = -1;
        for (qsizetype scanned = m_at;;) {
            lineEnd = m_text.indexOf(u'\n', scanned);
            if (lineEnd >= 0 || m_ended) break;
            // The line goes on in the next piece: keep it at the front of the
            // same buffer, so that every piece is decoded into memory in use.
            const qsizetype rest = m_text.size() - m_at;
            std::memmove(m_text.data(), m_text.constData() + m_at, size_t(rest) * sizeof(QChar));
            m_text.resize(rest);
            scanned = rest;
            m_at = 0;
            if (!readPiece()) return false;
        }
        const qsizetype end = lineEnd >= 0 ? lineEnd : m_text.size();
        if (lineEnd < 0 && end == m_at) return false; // nothing after the last line ending
        QStringView line(m_text.constData() + m_at, end - m_at);
        m_at = lineEnd >= 0 ? lineEnd + 1 : end;
        ++m_line;
        if (line.endsWith(u'\r')) line.chop(1);
        return split(line, fields);
    }

    QString place() const override { return QStringLiteral("第 %1 行").arg(m_line); }
    QString failure() const override { return m_failure; }

private:
    // Fields between TABs; any other control character means the file is no text.
    bool split(QStringView line, std::vector<QStringView>& fields)
    {
        fields.clear();
        const char16_t* chars = line.utf16();
        qsizetype from = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const char16_t c = chars[i];
            if (c >= 0x20 && c != 0x7F) continue;
            if (c != u'\t') {
                m_failure = QStringLiteral("%1含有控制字符 0x%2，这不是文本文件。")
                                .arg(place())
                                .arg(int(c), 2, 16, QLatin1Char('0'));
                return false;
            }
            fields.push_back(line.sliced(from, i - from));
            from = i + 1;
        }
        fields.push_back(line.sliced(from));
        return true;
    }

    bool readPiece()
    {
        m_piece.resize(kPiece);
        ssize_t n;
        do n = ::read(m_fd, m_piece.data(), size_t(m_piece.size()));
        while (n < 0 && errno == EINTR);
        if (n < 0) {
            m_failure = QStringLiteral("读取到%1时出错：%2").arg(place(), QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        m_ended = n == 0;
        m_decoder.decode(QByteArrayView(m_piece.constData(), n), m_text);
        if (m_ended)
            m_decoder.finish(m_text);
        return true;
    }

    int m_fd;
    TextDecoder m_decoder;
    QByteArray m_piece;
    QString m_text;
    qsizetype m_at = 0;
    bool m_ended = false;
    long m_line = 0;
    QString m_failure;
};
} // namespace

std::unique_ptr<RowSource> openTabText(const QString& path, QString* why)
{
    QString reason;
    const int fd = openRegularFile(path, &reason);
    if (fd < 0) {
        *why = QStringLiteral("无法读取文件（%1）。").arg(reason);
        return nullptr;
    }
    QByteArray head(kHead, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < head.size()) {
        const ssize_t n = ::read(fd, head.data() + got, size_t(head.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *why = QStringLiteral("无法读取文件（%1）。").arg(QString::fromLocal8Bit(std::strerror(errno)));
            ::close(fd);
            return nullptr;
        }
        if (n == 0) break;
        got += n;
    }
    head.resize(got);
    const bool whole = got < kHead;
    const TextStart start = textStart(head, whole);
    auto rows = std::make_unique<TabTextRows>(fd, start.encoding);
    rows->start(QByteArrayView(head).sliced(start.bomBytes), whole);
    return rows;
}

} // namespace pf::files
