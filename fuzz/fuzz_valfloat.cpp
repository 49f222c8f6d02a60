// ValFloat against two readings built on the reference grammar: the comma retry done by
// hand, and the rule it amounts to, that a text reads exactly when it has at most one comma
// and reads as a number once every comma is a point.

#include "FuzzSupport.h"
#include "ReferenceReadings.h"

#include "ui/ValFloat.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = TextFromBytes(data, size);
    Extended value = 123;
    int code = -1;
    ValFloat(text, value, code);

    reference::FloatReading expected = reference::ReadFloat(text);
    if (expected.code > 0 && expected.code <= text.size() &&
        text[expected.code - 1] == QLatin1Char(',')) {
        QString retry = text;
        retry[expected.code - 1] = QLatin1Char('.');
        expected = reference::ReadFloat(retry);
    }
    FUZZ_CHECK(code == expected.code, text);
    FUZZ_CHECK(value == expected.value && std::signbit(value) == std::signbit(expected.value),
               text);

    QString pointed = text;
    pointed.replace(QLatin1Char(','), QLatin1Char('.'));
    const reference::FloatReading withPoints = reference::ReadFloat(pointed);
    const bool reads = text.count(QLatin1Char(',')) <= 1 && withPoints.code == 0;
    FUZZ_CHECK((code == 0) == reads, text);
    FUZZ_CHECK(!reads || value == withPoints.value, text);
    FUZZ_CHECK(code >= 0 && code <= text.size() + 1, text);
    return 0;
}
