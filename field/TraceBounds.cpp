/*
 * Keeps one process-wide source of trace bounds behind an atomic pointer.
 */
#include "field/TraceBounds.h"

#include <atomic>

namespace {

std::atomic<TTraceBoundsSource> boundsSource{nullptr};

} // namespace

void SetTraceBoundsSource(TTraceBoundsSource source)
{
    boundsSource.store(source);
}

TTraceBounds CurrentTraceBounds()
{
    // Loaded once, so the null test and the call use the same pointer.
    const TTraceBoundsSource source = boundsSource.load();
    return source != nullptr ? source() : TTraceBounds{};
}
