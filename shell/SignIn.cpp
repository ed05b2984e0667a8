/*
 * Holds the signed-in access level and a flag, kept until resetTermination, saying an end was
 * asked for.
 */
#include "SignIn.h"

#include <QCoreApplication>

int nivel_acesso = 0;

namespace {
bool requested = false;
}

void terminateApplication()
{
    requested = true;
    QCoreApplication::exit(0);
}

bool terminationRequested()
{
    return requested;
}

void resetTermination()
{
    requested = false;
}
