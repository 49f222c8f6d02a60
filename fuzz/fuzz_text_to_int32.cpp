// TextToInt32 against the table-driven reference: same error position (the digit that
// leaves the range included), and on success the same value as strtoll / strtoull.

#include "FuzzSupport.h"
#include "ReferenceReadings.h"

#include "platform/gui/NumberConversions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = TextFromBytes(data, size);
    int32_t value = 123;
    int code = -1;
    TextToInt32(text, value, code);

    const reference::IntReading expected = reference::ReadInt32(text);
    FUZZ_CHECK(code == expected.code, text);
    FUZZ_CHECK(value == expected.value, text);
    return 0;
}
