#pragma once

#include "platform/base/Extended.h"

#include <QString>

// Reads a floating-point number as the user typed it. A "." is the decimal point; when the
// first bad character is a "," or the locale's own decimal separator, it is read once more
// with that character taken as the point, so that every number a dialog shows in the
// locale's format reads back. code is 0 on success, else the 1-based error position; both
// results are written on every call.
void ValFloat(const QString& text, Extended& value, int& code);

// Reads the text with ValFloat and writes value as ValFloat does. True only when the text
// reads and its value is finite: a number too large for the type reads as infinite, and the
// model can do nothing with it.
bool ReadFiniteFloat(const QString& text, Extended& value);
