/*
 * Reads typed numbers, with a single second try when a decimal separator stopped the first.
 */
#include "ui/ValFloat.h"

#include "platform/gui/NumberConversions.h"

#include <cmath>

void ValFloat(const QString& text, Extended& value, int& code)
{
    TextToExtended(text, value, code);
    if (code <= 0 || code > text.size())
        return;
    // code counts from 1: "3,1" stops at 2, so text[1] is replaced and "3.1" is read.
    const QChar bad = text[code - 1];
    if (bad == QLatin1Char(',') || bad == DecimalSeparator()) {
        QString retry = text;
        retry[code - 1] = QLatin1Char('.');
        TextToExtended(retry, value, code);
    }
}

bool ReadFiniteFloat(const QString& text, Extended& value)
{
    int code = 0;
    ValFloat(text, value, code);
    return code == 0 && std::isfinite(value);
}
