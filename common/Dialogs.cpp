/*
 * Provides the process-wide Dialogs instance: a console fallback until install swaps in another
 * and returns the old one. The fallback prints each text to standard error and answers every
 * question No, every choice -1, and every file name or number request with nothing, so callers
 * take their cancel path.
 */
#include "common/Dialogs.h"

#include <cstdio>

namespace {

// Until the program installs its boxes (a command-line tool never does), messages go to
// standard error and questions are answered No.
class ConsoleDialogs : public Dialogs {
public:
    void information(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    // Caption, icon and default are ignored; the "(Não)" suffix shows on the console which answer
    // was given.
    bool question(const QString&, const QString& text, Icon, bool) override
    {
        std::fprintf(stderr, "%s (Não)\n", qPrintable(text));
        return false;
    }
    void error(const QString& text, const QString&) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    // The button names are not printed; -1 is the same result as a box closed without a choice.
    int choose(const QString&, const QString& text, const QStringList&, Icon) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return -1;
    }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString openPictureName(const QString&) override { return {}; }
    std::optional<int> number(const QString&, const QString&, int, int, int) override { return std::nullopt; }
};

std::unique_ptr<Dialogs>& slot()
{
    static std::unique_ptr<Dialogs> dialogs = std::make_unique<ConsoleDialogs>();
    return dialogs;
}

} // namespace

Dialogs& Dialogs::current()
{
    return *slot();
}

std::unique_ptr<Dialogs> Dialogs::install(std::unique_ptr<Dialogs> dialogs)
{
    std::swap(slot(), dialogs);
    return dialogs;
}

QString attention(const QString& question)
{
    // The banner ends with a line break, so the question starts on its own line.
    return QStringLiteral("A T E N Ç Ã O ! ! !\n") + question;
}
