#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <string>

namespace db {

// The single-byte encoding in which the old workstations kept the text of a database
// whose character set is NONE. The engine passes such bytes through untouched, so the
// program decodes them on read and encodes them on write itself; everything else
// travels as UTF-8.
class CodePage {
public:
    enum class Kind { Windows1252, Latin1, Utf8 };

    // The code page named in config.ini (WIN1252, ISO8859_1 or UTF8, any case, with
    // the usual aliases); empty means Windows-1252. Nothing for an unknown name.
    static std::optional<CodePage> named(const QString& name);
    // The names named() takes, for messages.
    static QString knownNames();

    Kind kind() const { return m_kind; }
    QString name() const;

    QString decode(QByteArrayView bytes) const;
    // Appends the UTF-8 form of `bytes` to `out`; runs of ASCII are copied as they are.
    void appendUtf8(QByteArrayView bytes, std::string& out) const;
    // How many bytes at the start of `bytes` are ASCII, which every code page and UTF-8
    // write alike: all of them for most names.
    static qsizetype asciiPrefix(QByteArrayView bytes);
    // The bytes of `text` in this code page, or nothing when a character has no byte
    // here; `refused` is then that character.
    std::optional<QByteArray> encode(const QString& text, QString* refused = nullptr) const;

private:
    explicit CodePage(Kind kind)
        : m_kind(kind)
    {
    }

    Kind m_kind;
};

} // namespace db
