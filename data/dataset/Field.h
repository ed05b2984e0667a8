#pragma once

#include <QString>

namespace db {

class ClientDataSet;

enum class FieldType { Integer, Float, Text, FixedText, Date, Time, Blob };

enum class FieldKind {
    Data,   // a column of the query
    Lookup, // computed from another dataset's row whose key equals this row's key field
};

// One field of a client dataset: a column of its table, or a lookup.
struct Field {
    QString name;
    FieldType type = FieldType::Text;
    int width = 0; // characters, for text fields
    bool required = false;
    QString editMask;      // as the screens declare it, e.g. "!\(99\)00000-0000;1;_"
    QString displayFormat; // e.g. "hh:mm" for a short time
    FieldKind kind = FieldKind::Data;

    // Lookup fields only.
    QString keyField;
    ClientDataSet* lookupDataSet = nullptr;
    QString lookupKeyField;
    QString lookupResultField;

    bool isText() const { return type == FieldType::Text || type == FieldType::FixedText; }
    bool isBlob() const { return type == FieldType::Blob; }

    static Field data(const QString& name, FieldType type, int width = 0, bool required = false)
    {
        Field field;
        field.name = name;
        field.type = type;
        field.width = width;
        field.required = required;
        return field;
    }

    static Field lookup(const QString& name, FieldType type, int width, const QString& keyField,
                        ClientDataSet* lookupDataSet, const QString& lookupKeyField, const QString& lookupResultField)
    {
        Field field = data(name, type, width);
        field.kind = FieldKind::Lookup;
        field.keyField = keyField;
        field.lookupDataSet = lookupDataSet;
        field.lookupKeyField = lookupKeyField;
        field.lookupResultField = lookupResultField;
        return field;
    }
};

} // namespace db
