#pragma once

#include <QStringList>
#include <QUrl>

#include <memory>

// What the program asks of the desktop: open an address in the browser, start another
// program. Behind a seam so tests see what would have been opened.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool openUrl(const QUrl& url) = 0;
    virtual bool startProgram(const QString& program, const QStringList& arguments = {}) = 0;

    static Desktop& current();
    static std::unique_ptr<Desktop> install(std::unique_ptr<Desktop> desktop);
};
