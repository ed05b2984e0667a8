#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>

#include <stdexcept>

// A command line the operator got wrong: exit status 2 with the usage text.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The words and "--option value" pairs of one quadrivio-admin call.
class AdminArguments {
public:
    // `valued` names the options that take a value, `flags` those that stand alone; any
    // other "--x" is a usage error.
    AdminArguments(const QStringList& words, const QSet<QString>& valued, const QSet<QString>& flags = {});

    const QStringList& positional() const { return m_positional; }
    bool has(const QString& option) const { return m_options.contains(option); }
    QString value(const QString& option, const QString& fallback = {}) const;
    int intValue(const QString& option, int fallback) const;

    // The config.ini this call works with: --config, or the one beside the program.
    QString configPath() const;

private:
    QStringList m_positional;
    QHash<QString, QString> m_options;
};
