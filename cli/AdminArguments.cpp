/*
 * Splits one quadrivio-admin call into positional words and named options in a single
 * left-to-right pass. A word without "--" is positional, a known flag is stored with an empty
 * value, and a valued option takes the following word as its value.
 */
#include "cli/AdminArguments.h"

#include "data/ConnectionSettings.h"

AdminArguments::AdminArguments(const QStringList& words, const QSet<QString>& valued, const QSet<QString>& flags)
{
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if (!word.startsWith(QLatin1String("--"))) {
            m_positional << word;
            continue;
        }
        const QString name = word.mid(2);
        if (flags.contains(name)) {
            m_options.insert(name, QString());
            continue;
        }
        if (!valued.contains(name))
            throw UsageError("opção desconhecida " + word.toStdString());
        if (i + 1 >= words.size())
            throw UsageError("a opção " + word.toStdString() + " precisa de um valor");
        // The ++i consumes the value, so for "--keep 3" the 3 is not also read as a positional
        // word. A repeated option keeps its last value, because insert replaces the earlier one.
        m_options.insert(name, words[++i]);
    }
}

QString AdminArguments::value(const QString& option, const QString& fallback) const
{
    return m_options.value(option, fallback);
}

int AdminArguments::intValue(const QString& option, int fallback) const
{
    // An absent option returns the fallback without parsing, while "--keep abc" throws a
    // UsageError.
    if (!has(option))
        return fallback;
    bool ok = false;
    const int number = value(option).toInt(&ok);
    if (!ok)
        throw UsageError("--" + option.toStdString() + " precisa de um número inteiro");
    return number;
}

QString AdminArguments::configPath() const
{
    return has(QStringLiteral("config")) ? value(QStringLiteral("config")) : db::configFileBesideExecutable();
}
