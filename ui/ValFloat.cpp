#include "ui/ValFloat.h"

#include "platform/NumberConversions.h"

void ValFloat(const QString& text, Extended& value, int& code)
{
    TextToExtended(text, value, code);
    if (code > 0 && code <= text.size() && text[code - 1] == QLatin1Char(',')) {
        QString retry = text;
        retry[code - 1] = QLatin1Char('.');
        TextToExtended(retry, value, code);
    }
}
