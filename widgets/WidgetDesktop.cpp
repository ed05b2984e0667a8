/*
 * Fulfils the Desktop interface by passing each request straight to Qt and returning Qt's success
 * flag.
 */
#include "widgets/WidgetDesktop.h"

#include <QDesktopServices>
#include <QProcess>

bool WidgetDesktop::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool WidgetDesktop::startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}
