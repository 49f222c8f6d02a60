#pragma once

#include "platform/Extended.h"

#include <QString>

// Reads a floating-point number as the user typed it. A "." is the decimal point; when the
// first bad character is a ",", it is read once more with that comma taken as the point, so
// that every number a dialog shows in the locale's format reads back. code is 0 on success,
// else the 1-based error position; both results are written on every call.
void ValFloat(const QString& text, Extended& value, int& code);
