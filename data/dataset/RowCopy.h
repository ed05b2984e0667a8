#pragma once

#include "data/dataset/Field.h"
#include "data/dataset/RowFormat.h"

#include <string>
#include <vector>

namespace db {

class Statement;

// How the columns of a statement's rows go into a client dataset's rows, worked out
// once per statement: fixed-size columns and texts are copied straight from the
// engine's message buffer, the rest converted.
class RowCopy {
public:
    // Throws, naming the column, when the statement lacks one of the data fields.
    RowCopy(const std::vector<Field>& fields, const RowFormat& format, const Statement& statement,
            const QString& dataSet);

    // Sets every column of `builder` from the statement's current row. Texts refer to
    // the statement's buffer: write the row before the next fetch.
    void copy(const Statement& statement, RowFormat::Builder& builder) const;

private:
    struct Column {
        enum class Kind { Integer32, Integer, Raw32, Varying, CodePageVarying, Converted, Blob };
        Kind kind;
        int column;
        unsigned offset;
        unsigned nullOffset;
    };
    std::vector<Column> m_plan;
    // The UTF-8 form of the current row's code-page texts, one buffer per column
    // reused from row to row.
    mutable std::vector<std::string> m_converted;
};

} // namespace db
