/*
 * Holds a single entry under a mutex. A call compares its inputs with the stored ones and returns
 * the shared rows on a match, else it runs compute unlocked and replaces the entry.
 */
#include "plot/LevelMemo.h"

#include "field/PoleEquality.h"

#include <mutex>

namespace {

struct TRemembered {
    std::vector<TPol> poles;
    TPixelMapping plot;
    TEquipotentialOptions options;
    std::shared_ptr<const TLevelRows> rows;

    bool Matches(const std::vector<TPol>& p, const TPixelMapping& m, const TEquipotentialOptions& o) const
    {
        // The test on rows keeps the initial entry, which has none, from matching. The poles come
        // last, so that a cheaper mismatch spares comparing them.
        return rows && plot.Width == m.Width && plot.Height == m.Height && plot.OriginX == m.OriginX
               && plot.OriginY == m.OriginY && plot.Scale == m.Scale && SameNumber(options.Step, o.Step)
               && options.GridStep == o.GridStep && SameNumber(options.CrowdedSpacing, o.CrowdedSpacing)
               && options.DoublePrecision == o.DoublePrecision && options.CrowdingGridStep == o.CrowdingGridStep
               && options.LevelsPerCell == o.LevelsPerCell && SamePoles(poles, p);
    }
};

std::mutex memoLock;
TRemembered memo; // guarded by memoLock

} // namespace

std::shared_ptr<const TLevelRows> LevelRowsFor(const std::vector<TPol>& poles, const TPixelMapping& plot,
                                               const TEquipotentialOptions& options, const std::function<TLevelRows()>& compute)
{
    {
        const std::lock_guard<std::mutex> lock(memoLock);
        if (memo.Matches(poles, plot, options))
            return memo.rows;
    }
    // Computed outside the lock: another thread's picture need not wait for this one.
    auto rows = std::make_shared<const TLevelRows>(compute());
    const std::lock_guard<std::mutex> lock(memoLock);
    // Threads that miss together each compute, and the last to store wins. Rows handed out earlier
    // live on through their shared_ptr.
    memo = {poles, plot, options, rows};
    return rows;
}
