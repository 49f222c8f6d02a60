#include "plot/ContourJoin.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace {

// The steps that meet at each crossing, as step index * 2 + end (0 From, 1 To), sorted by
// crossing and then by step, so that the first free step is always the same.
class TCrossings {
public:
    explicit TCrossings(const std::vector<TContourStep>& steps)
    {
        ends_.reserve(steps.size() * 2);
        for (size_t i = 0; i < steps.size(); ++i) {
            ends_.emplace_back(steps[i].FromKey, i * 2);
            ends_.emplace_back(steps[i].ToKey, i * 2 + 1);
        }
        std::sort(ends_.begin(), ends_.end());
    }

    // An end at `key` of a step not yet used, or false.
    bool TakeFree(int64_t key, const std::vector<bool>& used, size_t& end) const
    {
        auto it = std::lower_bound(ends_.begin(), ends_.end(), std::pair<int64_t, size_t>(key, 0));
        for (; it != ends_.end() && it->first == key; ++it) {
            if (!used[it->second / 2]) {
                end = it->second;
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::pair<int64_t, size_t>> ends_;
};

} // namespace

std::vector<std::vector<TPicturePoint>> JoinContourSteps(const std::vector<TContourStep>& steps)
{
    const TCrossings crossings(steps);
    std::vector<bool> used(steps.size(), false);
    std::vector<std::vector<TPicturePoint>> pieces;
    for (size_t start = 0; start < steps.size(); ++start) {
        if (used[start])
            continue;
        used[start] = true;
        std::deque<TPicturePoint> points{steps[start].From, steps[start].To};
        // Onwards from the To end, then backwards from the From end.
        for (const bool forwards : {true, false}) {
            int64_t key = forwards ? steps[start].ToKey : steps[start].FromKey;
            size_t end = 0;
            while (crossings.TakeFree(key, used, end)) {
                const TContourStep& next = steps[end / 2];
                used[end / 2] = true;
                const bool entersAtFrom = end % 2 == 0;
                const TPicturePoint& far = entersAtFrom ? next.To : next.From;
                key = entersAtFrom ? next.ToKey : next.FromKey;
                if (forwards)
                    points.push_back(far);
                else
                    points.push_front(far);
            }
        }
        pieces.emplace_back(points.begin(), points.end());
    }
    return pieces;
}
