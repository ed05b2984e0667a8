#pragma once

#include <QHashFunctions>

#include <cstdint>

namespace db {

class ClientDataSet;

// Names one row of one client dataset for as long as the dataset keeps the rows it
// read: closing it or reading its rows again makes every handle stale, and the
// dataset then refuses it. A default handle names no row.
class RecordHandle {
public:
    RecordHandle() = default;
    bool isValid() const { return m_generation != 0; }
    bool operator==(const RecordHandle&) const = default;
    friend size_t qHash(RecordHandle handle, size_t seed = 0) noexcept
    {
        return qHashMulti(seed, handle.m_record, handle.m_generation);
    }

private:
    friend class ClientDataSet;
    RecordHandle(uint32_t record, uint32_t generation)
        : m_record(record)
        , m_generation(generation)
    {
    }

    uint32_t m_record = 0;
    uint32_t m_generation = 0;
};

} // namespace db
