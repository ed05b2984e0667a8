#include "common/Desktop.h"

#include <QProcess>

namespace {

// Starting programs needs only the core library; opening addresses needs the desktop,
// which the program installs (a command-line tool opens nothing).
class ProcessDesktop : public Desktop {
public:
    bool openUrl(const QUrl&) override { return false; }
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
};

std::unique_ptr<Desktop>& slot()
{
    static std::unique_ptr<Desktop> desktop = std::make_unique<ProcessDesktop>();
    return desktop;
}

} // namespace

Desktop& Desktop::current()
{
    return *slot();
}

std::unique_ptr<Desktop> Desktop::install(std::unique_ptr<Desktop> desktop)
{
    std::swap(slot(), desktop);
    return desktop;
}
