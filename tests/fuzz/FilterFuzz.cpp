// libFuzzer target for the filter language: any text must either parse or raise
// DatabaseError, and a parsed filter must evaluate over rows of every kind without
// crashing. Build with -DQUADRIVIO_FUZZ=ON and clang, then run ./bin/fuzz_filter.
#include "data/dataset/FilterExpression.h"
#include "data/dataset/RowFormat.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Field list the parser resolves names against, built once as a function-local static. Its order
// matches the column types of Rows::format position by position, so the index a name resolves to
// is also the column read from a row.
const std::vector<db::Field>& fields()
{
    static const std::vector<db::Field> all{
        db::Field::data(QStringLiteral("CODIGO"), db::FieldType::Integer),
        db::Field::data(QStringLiteral("NOME"), db::FieldType::Text, 100),
        db::Field::data(QStringLiteral("DATA"), db::FieldType::Date),
        db::Field::data(QStringLiteral("HORA"), db::FieldType::Time),
        db::Field::data(QStringLiteral("CAT"), db::FieldType::FixedText, 10),
        db::Field::data(QStringLiteral("FOTO"), db::FieldType::Blob),
    };
    return all;
}

// Three rows encoded over one six-column format: a filled row, a row of empty Values, and a row
// with a negative number, accented and wildcard characters, empty text and an empty blob. Every
// match path thus meets ordinary, absent and edge values.
struct Rows {
    db::RowFormat format{{db::FieldType::Integer, db::FieldType::Text, db::FieldType::Date, db::FieldType::Time,
                          db::FieldType::FixedText, db::FieldType::Blob}};
    std::vector<std::vector<uint8_t>> rows;

    Rows()
    {
        const std::vector<std::vector<db::Value>> values{
            {qint64{1}, QStringLiteral("MARIA D'AVILA"), QDate(2026, 2, 1), QTime(7, 30), QStringLiteral("B   "),
             QByteArray("\x89PNG", 4)},
            {db::Value(), QString(), db::Value(), db::Value(), db::Value(), db::Value()},
            {qint64{-5}, QStringLiteral("ÇÃ%_"), QDate(1900, 1, 1), QTime(23, 59, 59), QString(), QByteArray()},
        };
        for (const auto& row : values) {
            db::RowFormat::Builder builder(format);
            for (size_t i = 0; i < row.size(); ++i)
                builder.setValue(static_cast<int>(i), row[i]);
            // The buffer is sized from the builder before writing, so write has builder.size()
            // bytes to fill.
            rows.emplace_back(builder.size());
            builder.write(rows.back().data());
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static, so the rows are encoded once per process and not once per input.
    static const Rows rows;
    // Invalid UTF-8 still decodes, with replacement characters, so every input reaches the parser
    // as some text.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        // The resolver compares names case-insensitively against fields() and answers with the
        // position or -1; for example "nome" gives 1 and "x" gives -1.
        const auto filter = db::FilterExpression::parse(text, fields(), [](const QString& name) {
            for (size_t i = 0; i < fields().size(); ++i)
                if (fields()[i].name.compare(name, Qt::CaseInsensitive) == 0)
                    return static_cast<int>(i);
            return -1;
        });
        // The match result is ignored: only a crash or a sanitizer report counts. The callback
        // answers every call with an empty Value.
        for (const auto& row : rows.rows)
            filter.matches(row.data(), rows.format, [](const uint8_t*, int) { return db::Value(); });
    } catch (const db::DatabaseError&) {
    }
    // Returns 0 for every input; a DatabaseError from parse or matches ends the input quietly.
    return 0;
}
