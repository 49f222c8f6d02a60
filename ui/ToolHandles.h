#pragma once

// Where the measuring tools can be taken with the mouse, and the changes of the tools that
// the mouse makes: a handle within HandlePixels of a probe, a voltmeter's end or segment, or
// a level's point; placements on the snap step or, within HandlePixels, onto a field zero.

#include "field/MeasureTools.h"
#include "plot/PixelMapping.h"

#include <QPoint>

#include <cstddef>
#include <cstdint>
#include <vector>

class TPol;

inline constexpr int32_t HandlePixels = 5;

struct TToolHandle {
    enum TKind { None,
                 Probe,
                 VoltmeterA,
                 VoltmeterB,
                 VoltmeterSegment,
                 Level };
    TKind Kind = None;
    size_t Index = 0;
    bool Found() const { return Kind != None; }
};

// The handle under the pixel, the one drawn last where several are: probes over voltmeters
// over levels, a voltmeter's ends before its segment.
TToolHandle ToolHandleAt(const TMeasureTools& tools, const TPixelMapping& mapping, QPoint pixel);

// The tools with the handle moved by (dx, dy) world units from where it is in `from`.
TMeasureTools MovedHandle(const TMeasureTools& from, const TToolHandle& handle, Extended dx, Extended dy);
// The tools without the tool of the handle.
TMeasureTools WithoutTool(const TMeasureTools& tools, const TToolHandle& handle);
// The point of a tool dropped at world (x, y): onto a field zero of the picture within
// HandlePixels, else as it is.
TToolPoint SnappedToFieldZero(const std::vector<TPol>& poles, const TPixelMapping& mapping, TToolPoint point);
