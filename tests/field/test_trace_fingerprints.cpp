// The lines of the plain trace (LinesByCharge off) for fixed pole sets, pinned to their exact
// bits on every number of threads: a change of the arithmetic of the pole term, of the stop
// tests, of the threads or of the order of the stored lines shows as another fingerprint. The
// fingerprints were taken from the tracer before it shared the program's thread pool.

#include "field/Vektor.h"

#include "bench/support/scenes.h"
#include "line_fingerprint.h"
#include "trace_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST_F(TraceTest, PlainLinesKeepTheirExactBits)
{
    struct Case {
        const char* name;
        std::function<void(TVecCalc&)> build;
        Extended step;
        uint64_t fingerprint;
    };
    const Case cases[] = {
        {"example, 2 poles", BuildExampleScene, 0.05L, 0x4bbde50972eb9d2dull},
        {"10 mixed poles", [](TVecCalc& m) { BuildMixedScene(m, 10); }, 0.05L, 0xdf39e9f307b22544ull},
        {"50 mixed poles", [](TVecCalc& m) { BuildMixedScene(m, 50); }, 0.05L, 0xeaa47aeed14533aeull},
        {"12 poles of the fixture", [this](TVecCalc&) { AddMixedScene(); }, 0.05L, 0x75e52a87ed73cb9cull},
        {"example at step 0.02", BuildExampleScene, 0.02L, 0x770b033f12682d31ull},
    };
    for (const Case& c : cases) {
        for (const int32_t threads : {1, 2, 5}) {
            SCOPED_TRACE(::testing::Message() << c.name << " on " << threads << " threads");
            SetTraceThreadCount(threads);
            model.Pols.Clear();
            c.build(model);
            model.StepSize = c.step;
            Trace();
            const uint64_t f = Fingerprint(model.LinesX, model.LinesY);
            EXPECT_EQ(f, c.fingerprint) << std::hex << f;
        }
    }
    SetTraceThreadCount(0);
}

} // namespace
