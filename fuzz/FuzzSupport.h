#pragma once

// Helpers shared by the fuzz targets: turning fuzz bytes into text and reporting a
// disagreement with the reference reading.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The first byte picks how the rest becomes text: Latin-1 (each byte one character, the
// cheapest way to hit the grammar), UTF-8, or raw UTF-16 code units (any QChar, lone
// surrogates and NULs included).
inline QString TextFromBytes(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return QString();
    }
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const auto length = static_cast<qsizetype>(size - 1);
    switch (data[0] % 4) {
    case 1:
        return QString::fromUtf8(bytes, length);
    case 2: {
        QString text;
        for (qsizetype i = 0; i + 1 < length; i += 2) {
            text += QChar(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
        }
        return text;
    }
    default:
        return QString::fromLatin1(bytes, length);
    }
}

[[noreturn]] inline void Disagree(const char* what, const QString& text)
{
    std::fprintf(stderr, "DISAGREEMENT: %s\n  text: \"%s\" (%lld characters)\n", what,
                 text.toUtf8().constData(), static_cast<long long>(text.size()));
    std::abort();
}

#define FUZZ_CHECK(condition, text)     \
    do {                                \
        if (!(condition)) {             \
            Disagree(#condition, text); \
        }                               \
    } while (false)
