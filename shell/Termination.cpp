/*
 * Records that an end was asked for, then runs a replaceable handler. By default the handler
 * leaves the event loop with code 0.
 */
#include "shell/Termination.h"

#include <QCoreApplication>

namespace {
bool requested = false;
std::function<void()> handler = [] { QCoreApplication::exit(0); };
} // namespace

void terminateApplication()
{
    requested = true;
    handler();
}

void setTerminationHandler(std::function<void()> replacement)
{
    handler = std::move(replacement);
}

bool terminationRequested()
{
    return requested;
}

void resetTermination()
{
    requested = false;
}
