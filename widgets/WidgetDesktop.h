#pragma once

#include "common/Desktop.h"

// Addresses open in the user's browser; programs start detached.
class WidgetDesktop : public Desktop {
public:
    bool openUrl(const QUrl& url) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
};
