#pragma once

#include <QString>

// Reads a new password without it ever appearing on a command line or a screen: asked
// twice with echo off on a terminal, otherwise one line of standard input. The bytes
// are read straight from the descriptor, so no stream buffer keeps a copy, and every
// copy made on the way is wiped; the caller wipes the result once it is used.
// Throws std::runtime_error when the two typings differ or nothing was given.
QString readNewPassword();

// An existing password (a server's, say), read the same way but asked only once.
QString readPassword(const char* prompt);
