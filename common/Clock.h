#pragma once

#include <QDateTime>

#include <memory>

// The time of day, behind a seam so tests can stand at 19:59:59.9.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;

    QDate today() const { return now().date(); }
    QTime time() const { return now().time(); }

    static const Clock& current();
    static std::unique_ptr<Clock> install(std::unique_ptr<Clock> clock);
};
