#pragma once

#include <QHash>
#include <QString>

// A settings file in the Windows profile (ini) format, read the way the profile API
// reads it: section and key names match whatever their case, a value loses its
// surrounding blanks and one pair of enclosing quotes, and a missing file, section or
// key reads as the default. The first occurrence of a key in a section wins.
class ProfileFile {
public:
    explicit ProfileFile(const QString& path);

    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;

private:
    void parse(const QString& text);

    // Keyed by "section\nkey", both folded to lower case.
    QHash<QString, QString> m_values;
};
