#pragma once

// A fingerprint of traced lines: FNV-1a over the shape of the three levels and the exact bits
// of every point, so that two traces agree in it only when every point agrees bit for bit.

#include "field/Lines.h"

#include <cstdint>
#include <cstring>
#include <limits>

class TLineFingerprint {
public:
    void AddCount(size_t n) { AddBytes(&n, sizeof n); }
    void AddValue(Extended v)
    {
        // An x87 extended value has 10 significant bytes; the rest of its storage is padding.
        static_assert(std::numeric_limits<Extended>::digits == 64, "x87 extended precision");
        unsigned char bytes[sizeof(Extended)];
        std::memcpy(bytes, &v, sizeof v);
        AddBytes(bytes, 10);
    }
    uint64_t Value() const { return hash_; }

private:
    void AddBytes(const void* data, size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 1099511628211ull;
        }
    }
    uint64_t hash_ = 14695981039346656037ull;
};

inline uint64_t Fingerprint(const TLines& xs, const TLines& ys)
{
    TLineFingerprint f;
    f.AddCount(xs.size());
    for (size_t i = 0; i < xs.size(); ++i) {
        f.AddCount(xs[i].size());
        for (size_t j = 0; j < xs[i].size(); ++j) {
            f.AddCount(xs[i][j].size());
            for (size_t k = 0; k < xs[i][j].size(); ++k) {
                f.AddValue(xs[i][j][k]);
                f.AddValue(ys[i][j][k]);
            }
        }
    }
    return f.Value();
}
