/*
 * Lays out, writes and reads the compact rows declared in RowFormat.h, and hands out the memory
 * they live in. The constructor works out, once per column list, where each fixed column sits
 * after the null bitmap and which ordinal each variable column has. Builder collects one row
 * against that layout; `size` measures it and `write` serializes it into memory from
 * RowArena::allocate. The readers then walk the same layout. Variable columns are stored in column
 * order, each as a varint length followed by its bytes, so reading one means skipping every
 * earlier variable column.
 */
#include "data/dataset/RowFormat.h"

#include "data/firebird/Statement.h"

#include <sys/mman.h>

#include <new>

namespace db {

namespace {

// Text, fixed text and BLOB columns go in the variable part; every other type, Date and Time
// included, takes a fixed slot in the head.
bool isFixed(FieldType type)
{
    return type != FieldType::Text && type != FieldType::FixedText && type != FieldType::Blob;
}

// Float holds a double in 8 bytes; every other fixed type takes 4 bytes, matching setFixed32 and
// fixed32.
uint32_t fixedSize(FieldType type)
{
    return type == FieldType::Float ? 8 : 4;
}

// Counts the bytes writeVarint emits at seven bits per byte: 127 needs 1 byte, 128 needs 2 and
// 16384 needs 3. Builder::size depends on this agreeing exactly with writeVarint.
size_t varintSize(size_t value)
{
    size_t size = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++size;
    }
    return size;
}

// Emits the low seven bits first and sets the top bit on every byte but the last: 300 becomes 0xAC
// then 0x02, and the pointer past them is returned.
uint8_t* writeVarint(uint8_t* p, size_t value)
{
    while (value >= 0x80) {
        *p++ = static_cast<uint8_t>(value | 0x80);
        value >>= 7;
    }
    *p++ = static_cast<uint8_t>(value);
    return p;
}

// Gathers seven bits per byte, lowest first, until a byte without the top bit: 0xAC 0x02 gives 44
// + (2 << 7) = 300. It has no bound of its own and relies on the row having been written by
// writeVarint.
const uint8_t* readVarint(const uint8_t* p, size_t& value)
{
    value = 0;
    for (int shift = 0;; shift += 7) {
        const uint8_t byte = *p++;
        value |= static_cast<size_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return p;
    }
}

} // namespace

RowFormat::RowFormat(const std::vector<FieldType>& types)
    : m_types(types)
    , m_fixedOffset(types.size(), 0)
    , m_varIndex(types.size(), -1)
{
    // The head starts with one null bit per column, rounded up to whole bytes, and fixed slots
    // follow unpadded in column order. For Integer, Text, Float the bitmap is 1 byte, Integer sits
    // at 1 and Float at 5, the head is 13 bytes, and Text gets variable index 0.
    uint32_t offset = static_cast<uint32_t>((types.size() + 7) / 8);
    int var = 0;
    for (size_t i = 0; i < types.size(); ++i) {
        if (isFixed(types[i])) {
            m_fixedOffset[i] = offset;
            offset += fixedSize(types[i]);
        } else {
            m_varIndex[i] = var++;
        }
    }
    m_headSize = offset;
    m_varCount = var;
}

std::string_view RowFormat::bytes(const uint8_t* row, int column) const
{
    // Walks the variable part from its start, skipping each earlier column's length and bytes, so
    // the cost grows with the column's place among the variable columns. A NULL column was written
    // as an empty view and reads back with length zero.
    const int target = m_varIndex[static_cast<size_t>(column)];
    const uint8_t* p = row + m_headSize;
    size_t length = 0;
    for (int i = 0;; ++i) {
        p = readVarint(p, length);
        if (i == target)
            return {reinterpret_cast<const char*>(p), length};
        p += length;
    }
}

Value RowFormat::value(const uint8_t* row, int column) const
{
    // NULL is tested first, so the zeroed slot or empty bytes of a NULL column are never decoded.
    if (isNull(row, column))
        return {};
    switch (type(column)) {
    case FieldType::Integer:
        return qint64{fixed32(row, column)};
    case FieldType::Float:
        return fixedDouble(row, column);
    case FieldType::Date:
        return Statement::decodeDate(fixed32(row, column));
    case FieldType::Time:
        return Statement::decodeTime(static_cast<ISC_TIME>(fixed32(row, column)));
    case FieldType::Blob: {
        const std::string_view b = bytes(row, column);
        return QByteArray(b.data(), static_cast<qsizetype>(b.size()));
    }
    case FieldType::Text:
    case FieldType::FixedText:
        break;
    }
    const std::string_view b = bytes(row, column);
    return QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
}

// The zeroed head makes every column non-null with zero fixed bytes, and every variable column
// starts as an empty view.
RowFormat::Builder::Builder(const RowFormat& format)
    : m_format(format)
    , m_head(format.m_headSize, 0)
    , m_var(static_cast<size_t>(format.m_varCount))
{
}

// Resets to the constructed state between rows. It also drops the converted bytes, so no view set
// through setValue may be used after this.
void RowFormat::Builder::clear()
{
    std::fill(m_head.begin(), m_head.end(), 0);
    std::fill(m_var.begin(), m_var.end(), std::string_view());
    m_owned.clear();
}

void RowFormat::Builder::setNull(int column)
{
    // Column 10 sets bit 2 of byte 1. Only clear() resets a bit.
    m_head[static_cast<size_t>(column) >> 3] |= static_cast<uint8_t>(1u << (column & 7));
}

void RowFormat::Builder::setFixed32(int column, int32_t value)
{
    std::memcpy(m_head.data() + m_format.m_fixedOffset[static_cast<size_t>(column)], &value, sizeof value);
}

void RowFormat::Builder::setDouble(int column, double value)
{
    std::memcpy(m_head.data() + m_format.m_fixedOffset[static_cast<size_t>(column)], &value, sizeof value);
}

void RowFormat::Builder::setBytes(int column, std::string_view bytes)
{
    m_var[static_cast<size_t>(m_format.m_varIndex[static_cast<size_t>(column)])] = bytes;
}

// A NULL only sets the bit. Any other value must hold the alternative that fits the column type,
// because std::get throws on a mismatch. Float also accepts an integer, and Blob also accepts a
// string, which is stored as UTF-8.
void RowFormat::Builder::setValue(int column, const Value& value)
{
    if (db::isNull(value)) {
        setNull(column);
        return;
    }
    switch (m_format.type(column)) {
    case FieldType::Integer:
        setFixed32(column, static_cast<int32_t>(std::get<qint64>(value)));
        return;
    case FieldType::Float:
        setDouble(column, std::holds_alternative<double>(value) ? std::get<double>(value)
                                                                : static_cast<double>(std::get<qint64>(value)));
        return;
    case FieldType::Date:
        setFixed32(column, Statement::encodeDate(std::get<QDate>(value)));
        return;
    case FieldType::Time:
        setFixed32(column, static_cast<int32_t>(Statement::encodeTime(std::get<QTime>(value))));
        return;
    case FieldType::Blob:
        m_owned.push_back(std::holds_alternative<QByteArray>(value) ? std::get<QByteArray>(value)
                                                                    : std::get<QString>(value).toUtf8());
        break;
    case FieldType::Text:
    case FieldType::FixedText:
        m_owned.push_back(std::get<QString>(value).toUtf8());
        break;
    }
    // The view points into the copy just stored in m_owned, so the bytes stay readable until
    // clear().
    setBytes(column, std::string_view(m_owned.back().constData(), static_cast<size_t>(m_owned.back().size())));
}

// With one 300-byte text after a 13-byte head the total is 13 + 2 + 300 = 315.
size_t RowFormat::Builder::size() const
{
    size_t total = m_head.size();
    for (const std::string_view& bytes : m_var)
        total += varintSize(bytes.size()) + bytes.size();
    return total;
}

// `target` must hold at least size() bytes.
void RowFormat::Builder::write(uint8_t* target) const
{
    std::memcpy(target, m_head.data(), m_head.size());
    uint8_t* p = target + m_head.size();
    for (const std::string_view& bytes : m_var) {
        p = writeVarint(p, bytes.size());
        if (!bytes.empty()) // an empty view may carry no address at all
            std::memcpy(p, bytes.data(), bytes.size());
        p += bytes.size();
    }
}

// Requests below the standard block size use plain malloc; larger ones are aligned to 2 MiB and
// advised for huge pages. FreeBlock releases both kinds with std::free. A null block is returned
// on failure, and the callers throw.
RowArena::Block RowArena::newBlock(size_t size)
{
    constexpr size_t kHugePage = 2 << 20;
    if (size < kBlockSize)
        return Block(static_cast<uint8_t*>(std::malloc(size)));
    auto* memory = static_cast<uint8_t*>(std::aligned_alloc(kHugePage, size));
    if (memory)
        madvise(memory, size, MADV_HUGEPAGE);
    return Block(memory);
}

uint8_t* RowArena::allocate(size_t size)
{
    if (size > kBlockSize / 4) {
        // Photographs and other large rows get a block of their own, kept before the
        // current block so that its free space stays usable.
        Block block = newBlock(size);
        if (!block)
            throw std::bad_alloc();
        uint8_t* p = block.get();
        m_blocks.insert(m_blocks.empty() ? m_blocks.end() : m_blocks.end() - 1, std::move(block));
        m_reserved += size;
        return p;
    }
    // A request that does not fit the rest of the current block opens a new 4 MiB block, and the
    // old block's unused tail is left behind. Because m_used starts at kBlockSize, the first small
    // request always comes here.
    if (m_used + size > kBlockSize) {
        Block block = newBlock(kBlockSize);
        if (!block)
            throw std::bad_alloc();
        m_blocks.push_back(std::move(block));
        m_used = 0;
        m_reserved += kBlockSize;
    }
    uint8_t* p = m_blocks.back().get() + m_used;
    m_used += size;
    return p;
}

// Frees every block at once, so every row handed out becomes invalid. Setting m_used back to
// kBlockSize makes the next small request open a fresh block.
void RowArena::clear()
{
    m_blocks.clear();
    m_used = kBlockSize;
    m_reserved = 0;
}

} // namespace db
