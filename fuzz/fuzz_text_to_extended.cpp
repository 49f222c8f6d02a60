// TextToExtended against the table-driven reference: same error position, and on success
// the same long double as strtold, bit for bit (the sign of zero included).

#include "FuzzSupport.h"
#include "ReferenceReadings.h"

#include "platform/gui/NumberConversions.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = TextFromBytes(data, size);
    Extended value = 123;
    int code = -1;
    TextToExtended(text, value, code);

    const reference::FloatReading expected = reference::ReadFloat(text);
    FUZZ_CHECK(code == expected.code, text);
    FUZZ_CHECK(value == expected.value && std::signbit(value) == std::signbit(expected.value),
               text);
    return 0;
}
