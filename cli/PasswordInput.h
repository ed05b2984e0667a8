#pragma once

#include <QString>

// Reads a new password without it ever appearing on a command line or a screen: asked
// twice with echo off on a terminal, otherwise one line of standard input.
// Throws std::runtime_error when the two typings differ or nothing was given.
QString readNewPassword();
