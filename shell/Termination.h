#pragma once

#include "common/AccessLevel.h"

#include <functional>

// Ends the program: every window and modal loop closes, as at the closing time or on
// "Fechar". Whether it was asked for stays readable.
void terminateApplication();
bool terminationRequested();
void resetTermination();
// What ending the program does; tests replace it so their process goes on.
void setTerminationHandler(std::function<void()> handler);
