// The lines of the benchmark scenes, pinned bit for bit: a change of the arithmetic of the pole
// term, of the tracer's threads or of its order of operations that moves a single bit of a
// single point shows here. The fingerprints were taken from the tracer before it shared the
// program's thread pool.

#include "field/Vektor.h"

#include "support/scenes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// FNV-1a over the shape and the 80 significant bits of every point.
class TFingerprint {
public:
    void Add(const void* data, size_t bytes)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i)
            hash_ = (hash_ ^ p[i]) * 0x100000001b3u;
    }
    void Add(const TLines& lines)
    {
        for (const auto& pole : lines)
            for (const auto& line : pole) {
                const uint64_t size = line.size();
                Add(&size, sizeof size);
                for (const Extended v : line)
                    Add(&v, 10); // the padding bytes hold no value
            }
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325u;
};

TEST(TraceFingerprintTest, TheLinesOfTheBenchmarkScenesStayBitIdentical)
{
    struct Case {
        int poles;
        uint64_t fingerprint;
    };
    const Case cases[] = {
        {2, 0x1dce3d41b2d1d5e3u},
        {10, 0x823cfba45144763du},
        {50, 0x8867f9e840cd3982u},
    };
    for (const Case& c : cases) {
        for (const int32_t threads : {1, 2, 5}) {
            SCOPED_TRACE(::testing::Message() << c.poles << " poles on " << threads << " threads");
            SetTraceThreadCount(threads);
            TVecCalc model;
            BuildSceneWithPoles(model, c.poles);
            model.TraceFieldLines(30, 0.2L, TTraceBounds{9, 6});
            TFingerprint fingerprint;
            fingerprint.Add(model.LinesX);
            fingerprint.Add(model.LinesY);
            EXPECT_EQ(fingerprint.Value(), c.fingerprint) << std::hex << fingerprint.Value();
        }
    }
    SetTraceThreadCount(0);
}

} // namespace
