#pragma once

#include <QString>

// The reason behind a failed system call, in the administrator's language: a full disk
// is named as such, not left to the C library's English.
QString systemErrorText(int error);

// True when an engine's message says the disk or the user's quota is full.
bool mentionsFullDisk(const QString& message);
