#include "platform/office/sheet_answer.h"

#include <QtEndian>
#include <cstring>

namespace pf::office {

namespace sp = sheet_protocol;

namespace {
constexpr qsizetype kHeader = 8; // every item starts with a tag, a count and a number

quint16 u16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

bool knownRefusal(quint16 reason)
{
    return reason >= quint16(sp::SheetRefusal::CannotOpen) && reason <= quint16(sp::SheetRefusal::NoWorksheet);
}
} // namespace

std::optional<SheetAnswer> checkSheetAnswer(QByteArray bytes)
{
    const qsizetype size = bytes.size();
    if (size < qsizetype(sizeof sp::kMagic) || std::memcmp(bytes.constData(), sp::kMagic, sizeof sp::kMagic) != 0)
        return std::nullopt;
    // Texts are viewed in place as UTF-16: the bytes must start at an even address.
    if (reinterpret_cast<quintptr>(bytes.constData()) % alignof(char16_t) != 0)
        bytes = QByteArray(bytes.constData(), size);
    SheetAnswer answer;
    bool named = false;
    quint32 lastRow = 0;
    for (qsizetype at = sizeof sp::kMagic; at + kHeader <= size;) {
        const quint16 tag = u16(bytes, at), count = u16(bytes, at + 2);
        const quint32 number = u32(bytes, at + 4);
        const bool first = at == qsizetype(sizeof sp::kMagic);
        at += kHeader;
        switch (tag) {
        case sp::kSheetTag:
            if (!first || count != 0 || number > sp::kMaxSheetName || number > quint32(size - at) / 2)
                return std::nullopt;
            answer.sheet = QString(reinterpret_cast<const QChar*>(bytes.constData() + at), qsizetype(number));
            at += 2 * qsizetype(number);
            named = true;
            break;
        case sp::kRowTag:
            if (!named || number <= lastRow || number > sp::kMaxRows || count == 0 || count > sp::kMaxFields)
                return std::nullopt;
            lastRow = number;
            for (quint16 f = 0; f < count; ++f) {
                if (at + 4 > size) return std::nullopt;
                const qsizetype units = u32(bytes, at);
                if (units > (size - at - 4) / 2) return std::nullopt;
                at += 4 + 2 * units;
            }
            ++answer.rows;
            break;
        case sp::kEndTag:
            if (!named || count != 0 || number != quint32(answer.rows) || at != size) return std::nullopt;
            answer.lastRow = long(lastRow);
            answer.bytes = std::move(bytes);
            return answer;
        case sp::kRefusalTag:
            if (!first || !knownRefusal(count) || number != 0 || at != size) return std::nullopt;
            answer.refusal = sp::SheetRefusal(count);
            return answer;
        default: return std::nullopt;
        }
    }
    return std::nullopt; // cut off before its end
}

SheetAnswerRows::SheetAnswerRows(SheetAnswer answer) : m_answer(std::move(answer)), m_at(sizeof sp::kMagic)
{
    // Past the sheet's name, to the first row.
    const QByteArray& b = m_answer.bytes;
    if (!m_answer.refusal && m_at + kHeader <= b.size() && u16(b, m_at) == sp::kSheetTag)
        m_at += kHeader + 2 * qsizetype(u32(b, m_at + 4));
}

bool SheetAnswerRows::next(std::vector<QStringView>& fields)
{
    const QByteArray& b = m_answer.bytes;
    if (m_answer.refusal || m_at + kHeader > b.size() || u16(b, m_at) != sp::kRowTag) return false;
    const quint32 number = u32(b, m_at + 4);
    if (++m_number < number) { // a row the sheet leaves empty
        fields.clear();
        return true;
    }
    const quint16 count = u16(b, m_at + 2);
    m_at += kHeader;
    fields.resize(count);
    for (quint16 f = 0; f < count; ++f) {
        const qsizetype units = u32(b, m_at);
        // Items start at even offsets: the code units can be viewed in place.
        fields[f] = QStringView(reinterpret_cast<const char16_t*>(b.constData() + m_at + 4), units);
        m_at += 4 + 2 * units;
    }
    return true;
}

QString SheetAnswerRows::place() const
{
    return QStringLiteral("工作表「%1」第 %2 行").arg(m_answer.sheet).arg(m_number);
}

} // namespace pf::office
