// ValFloat against two readings built on the reference grammar: the separator retry done by
// hand, and the rule it amounts to, that a text reads exactly when it has at most one comma or
// locale separator and reads as a number once that one is a point. The locale's separator is
// a point, a comma or the Arabic decimal separator, picked by the first byte.

#include "FuzzSupport.h"
#include "ReferenceReadings.h"

#include "platform/gui/NumberConversions.h"
#include "ui/ValFloat.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QChar separators[] = {QLatin1Char('.'), QLatin1Char(','), QChar(0x066B)};
    const QChar separator = separators[size == 0 ? 0 : (data[0] / 4) % 3];
    SetDecimalSeparator(separator);
    // A comma and the locale's separator stand for the point; a point is one already.
    const auto takenForPoint = [separator](QChar c) {
        return c == QLatin1Char(',') || (c == separator && c != QLatin1Char('.'));
    };

    const QString text = TextFromBytes(data, size);
    Extended value = 123;
    int code = -1;
    ValFloat(text, value, code);

    reference::FloatReading expected = reference::ReadFloat(text);
    if (expected.code > 0 && expected.code <= text.size() && takenForPoint(text[expected.code - 1])) {
        QString retry = text;
        retry[expected.code - 1] = QLatin1Char('.');
        expected = reference::ReadFloat(retry);
    }
    FUZZ_CHECK(code == expected.code, text);
    FUZZ_CHECK(value == expected.value && std::signbit(value) == std::signbit(expected.value),
               text);

    QString pointed = text;
    qsizetype taken = 0;
    for (QChar& c : pointed) {
        if (takenForPoint(c)) {
            c = QLatin1Char('.');
            ++taken;
        }
    }
    const reference::FloatReading withPoints = reference::ReadFloat(pointed);
    const bool reads = taken <= 1 && withPoints.code == 0;
    FUZZ_CHECK((code == 0) == reads, text);
    FUZZ_CHECK(!reads || value == withPoints.value, text);
    FUZZ_CHECK(code >= 0 && code <= text.size() + 1, text);
    return 0;
}
