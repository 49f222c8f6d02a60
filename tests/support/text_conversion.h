#pragma once

// Calls of the text converters (ValFloat, TextToExtended, TextToInt32: a text in, a value and
// a 1-based error position out), singly and over tables of cases. Both results start as
// sentinels, so a converter that leaves one of them unwritten fails.

#include <QString>

#include <gtest/gtest.h>

#include <cstddef>

// A text that reads as value.
template <typename Value>
struct ValidText {
    const char* text;
    Value value;
};

// A text that is refused at the 1-based position code.
struct RefusedText {
    const char* name;
    const char* text;
    int code;
};

template <typename Value>
struct Conversion {
    Value value;
    int code;
};

template <typename Value, typename Convert>
Conversion<Value> Converted(Convert convert, const QString& text)
{
    Conversion<Value> result{123, -1};
    convert(text, result.value, result.code);
    return result;
}

// Every text reads, with code 0, as its value.
template <typename Value, typename Convert, std::size_t N>
void ExpectReads(Convert convert, const ValidText<Value> (&cases)[N])
{
    for (const ValidText<Value>& c : cases) {
        SCOPED_TRACE(c.text);
        const Conversion<Value> result = Converted<Value>(convert, QString::fromUtf8(c.text));
        EXPECT_EQ(result.code, 0);
        EXPECT_EQ(result.value, c.value);
    }
}

// Every text is refused at its position, with the value 0.
template <typename Value, typename Convert, std::size_t N>
void ExpectRefuses(Convert convert, const RefusedText (&cases)[N])
{
    for (const RefusedText& c : cases) {
        SCOPED_TRACE(c.name);
        const Conversion<Value> result = Converted<Value>(convert, QString::fromUtf8(c.text));
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.value, Value{0});
    }
}
