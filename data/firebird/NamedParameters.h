#pragma once

#include <QString>
#include <QStringList>

namespace db {

// SQL text with ":name" parameters rewritten to the positional "?" markers the engine
// takes. Quoted strings, quoted identifiers and comments are left alone. A name used
// twice gives two positions, both bound by that name.
struct NamedParameters {
    QString sql;
    QStringList names; // one per "?", in order, upper case

    static NamedParameters parse(const QString& sql);
};

} // namespace db
