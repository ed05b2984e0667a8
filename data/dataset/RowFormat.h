#pragma once

#include "data/dataset/Field.h"
#include "data/firebird/Value.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace db {

// How a client dataset keeps one row in memory, compactly: a null bitmap, then the
// fixed-size columns (integers, dates and times in the engine's own encodings), then
// each variable column (text, BLOB) as a length and its bytes. A row is written once
// and never changed; an edit writes a new row.
class RowFormat {
public:
    RowFormat() = default;
    explicit RowFormat(const std::vector<FieldType>& types);

    int columnCount() const { return static_cast<int>(m_types.size()); }
    FieldType type(int column) const { return m_types[static_cast<size_t>(column)]; }

    bool isNull(const uint8_t* row, int column) const { return (row[column >> 3] >> (column & 7)) & 1; }
    int32_t fixed32(const uint8_t* row, int column) const
    {
        int32_t value;
        std::memcpy(&value, row + m_fixedOffset[static_cast<size_t>(column)], sizeof value);
        return value;
    }
    double fixedDouble(const uint8_t* row, int column) const
    {
        double value;
        std::memcpy(&value, row + m_fixedOffset[static_cast<size_t>(column)], sizeof value);
        return value;
    }
    // The bytes of a text or BLOB column; empty for NULL.
    std::string_view bytes(const uint8_t* row, int column) const;

    Value value(const uint8_t* row, int column) const;

    // Writing rows: set each column, then `write` into memory of `size()` bytes.
    class Builder {
    public:
        explicit Builder(const RowFormat& format);
        void setNull(int column);
        void setFixed32(int column, int32_t value);
        void setDouble(int column, double value);
        void setBytes(int column, std::string_view bytes); // must stay valid until write()
        void setValue(int column, const Value& value);
        size_t size() const;
        void write(uint8_t* target) const;
        void clear();

    private:
        const RowFormat& m_format;
        std::vector<uint8_t> m_head; // bitmap and fixed part
        std::vector<std::string_view> m_var;
        std::vector<QByteArray> m_owned; // bytes converted from values
    };

private:
    friend class Builder;
    std::vector<FieldType> m_types;
    std::vector<uint32_t> m_fixedOffset; // per column; for var columns unused
    std::vector<int> m_varIndex;         // per column; -1 for fixed columns
    uint32_t m_headSize = 0;             // bitmap + fixed part
    int m_varCount = 0;
};

// Memory for rows, handed out from large blocks and given back only all at once.
// Blocks are aligned for huge pages, so reading a register of a million rows does not
// stop at a page fault every four kilobytes.
class RowArena {
public:
    uint8_t* allocate(size_t size);
    void clear();
    size_t bytesReserved() const { return m_reserved; }

private:
    struct FreeBlock {
        void operator()(uint8_t* block) const { std::free(block); }
    };
    using Block = std::unique_ptr<uint8_t[], FreeBlock>;
    static Block newBlock(size_t size);

    static constexpr size_t kBlockSize = 4 << 20;
    std::vector<Block> m_blocks;
    size_t m_used = kBlockSize; // of the last block
    size_t m_reserved = 0;
};

} // namespace db
