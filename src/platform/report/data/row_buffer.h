#pragma once
// Compact rows. A row's cells are encoded one after another in one block:
// a tag byte, then a zigzag varint (whole numbers, and numbers with at most
// two decimals scaled by 100), 8 bytes (other reals), or a varint length and
// the characters as Latin-1 bytes or UTF-16 code units. Retrieved rows live in
// an arena; a row changed later gets a block of its own.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

namespace pf::report {

enum class RowStatus : quint8 { NotModified = 0, DataModified = 1, New = 2, NewModified = 3 };

// One decoded cell.
struct Cell {
    enum class Kind : quint8 { Null, Integer, Real, Text };
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double real = 0;
    QString text;

    bool isNull() const { return kind == Kind::Null; }
    bool isNumber() const { return kind == Kind::Integer || kind == Kind::Real; }
    double number() const { return kind == Kind::Integer ? double(integer) : real; }
    QVariant toVariant() const;
    static Cell fromVariant(const QVariant& value);
    static Cell ofText(const QString& text);
    static Cell ofNumber(double value);
};

namespace codec {
void appendCell(QByteArray& out, const Cell& cell);
// The one encoder of cells: a reusable raw buffer, no per-cell bookkeeping.
class RowEncoder {
public:
    void clear() { m_size = 0; }
    void put(const QVariant& value);
    void putCell(const Cell& cell);
    void putNull();
    void putInteger(qint64 value);
    void putReal(double value); // whole numbers and cents in their short forms
    void putText(const char16_t* text, size_t units);
    void putUtf8(const char* text, size_t bytes); // converted once, straight into the row
    const quint8* data() const { return m_bytes.data(); }
    size_t size() const { return m_size; }

private:
    quint8* reserve(size_t bytes);
    std::vector<quint8> m_bytes = std::vector<quint8>(4096);
    std::vector<char16_t> m_wide;
    size_t m_size = 0;
};
// Size in bytes of an encoded row of `columns` cells.
size_t rowSize(const quint8* data, int columns);
Cell decode(const quint8* data, int column);
// Position of cell `column` (for in-place readers).
const quint8* seek(const quint8* data, int column);
Cell decodeAt(const quint8*& p);
// A copy of a row of `columns` cells with cell `column` replaced.
QByteArray replaceCell(const quint8* data, int columns, int column, const Cell& cell);
} // namespace codec

// Bump allocator for the blocks of retrieved rows; freed all at once. Small
// stores (a label's one row) take small chunks; a large retrieve goes on in
// large ones.
class RowArena {
public:
    RowArena() = default;
    RowArena(const RowArena&) = delete;
    RowArena& operator=(const RowArena&) = delete;
    ~RowArena() { clear(); }
    quint8* allocate(size_t bytes);
    // Keeps the blocks of `other` (which is left empty) until this arena is
    // cleared: rows built in an arena of their own join the store at once.
    void takeOver(RowArena& other);
    void clear();
    qint64 bytesHeld() const { return m_held; }

private:
    std::vector<std::unique_ptr<quint8[]>> m_chunks;
    size_t m_used = 0, m_capacity = 0;
    qint64 m_held = 0;
};

// What a row keeps once it has been changed: its values as retrieved (for the
// WHERE of UPDATE and DELETE) and which columns were changed.
struct RowChanges {
    QByteArray original;
    std::vector<bool> modified;
};

class Row {
public:
    Row() = default;
    Row(const quint8* arenaData, quint32 ordinal, RowStatus status);
    Row(Row&& other) noexcept;
    Row& operator=(Row&& other) noexcept;
    ~Row();

    const quint8* data() const { return m_data; }
    // Replace the block with an owned copy of `encoded`.
    void setData(const QByteArray& encoded);
    RowStatus status() const { return m_status; }
    void setStatus(RowStatus status) { m_status = status; }
    quint32 ordinal() const { return m_ordinal; }
    void setOrdinal(quint32 ordinal) { m_ordinal = ordinal; }
    bool selected() const { return m_flags & kSelected; }
    void setSelected(bool on) { m_flags = on ? (m_flags | kSelected) : (m_flags & ~kSelected); }
    RowChanges* changes() const { return m_changes.get(); }
    RowChanges& ensureChanges(int columns);
    void clearChanges() { m_changes.reset(); }
    qint64 heapBytes(int columns) const;

private:
    static constexpr quint8 kOwned = 1, kSelected = 2;
    void release();
    const quint8* m_data = nullptr;
    std::unique_ptr<RowChanges> m_changes;
    quint32 m_ordinal = 0;
    RowStatus m_status{};
    quint8 m_flags = 0;
};

using RowBuffer = std::vector<Row>;

} // namespace pf::report
