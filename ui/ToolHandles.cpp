/*
 * Finds the part of a measuring tool that lies under a pixel and computes the tools as they are
 * after that part is moved or its tool removed. Hit tests and the snap onto a field zero measure
 * in picture pixels, so their reach is the same at every zoom, while moves are in world units. The
 * functions work on copies and keep no state; the caller decides what becomes of the result.
 */
#include "ui/ToolHandles.h"

#include "field/Pole.h"
#include "plot/MeasureLayer.h"

#include <cmath>

namespace {

double PixelDistance(const TPixelMapping& mapping, const TToolPoint& point, QPoint pixel)
{
    return std::hypot(mapping.XToPicture(point.X) - pixel.x(), mapping.YToPicture(point.Y) - pixel.y());
}

double DistanceToSegment(const TPixelMapping& mapping, const TVoltmeter& v, QPoint pixel)
{
    const double ax = mapping.XToPicture(v.A.X), ay = mapping.YToPicture(v.A.Y);
    const double bx = mapping.XToPicture(v.B.X), by = mapping.YToPicture(v.B.Y);
    const double dx = bx - ax, dy = by - ay;
    const double l2 = dx * dx + dy * dy;
    // u is the pixel's projection on the line, 0 at A and 1 at B. For A (0,0), B (10,0) and pixel
    // (13,4) it is 130/100 = 1.3, clamped to 1, so the distance is measured from B: 5. When both
    // ends fall on one point, u stays 0 and no division by zero happens.
    double u = l2 > 0 ? ((pixel.x() - ax) * dx + (pixel.y() - ay) * dy) / l2 : 0;
    u = std::clamp(u, 0.0, 1.0);
    return std::hypot(ax + u * dx - pixel.x(), ay + u * dy - pixel.y());
}

void Move(TToolPoint& point, Extended dx, Extended dy)
{
    point.X += dx;
    point.Y += dy;
}

} // namespace

TToolHandle ToolHandleAt(const TMeasureTools& tools, const TPixelMapping& mapping, QPoint pixel)
{
    // Backwards, so that the last of overlapping tools is found first; the test before the
    // decrement ends the loop at once for an empty list.
    for (size_t i = tools.Probes.size(); i-- > 0;)
        if (PixelDistance(mapping, tools.Probes[i], pixel) <= HandlePixels)
            return {TToolHandle::Probe, i};
    for (size_t i = tools.Voltmeters.size(); i-- > 0;) {
        const TVoltmeter& v = tools.Voltmeters[i];
        if (PixelDistance(mapping, v.B, pixel) <= HandlePixels)
            return {TToolHandle::VoltmeterB, i};
        if (PixelDistance(mapping, v.A, pixel) <= HandlePixels)
            return {TToolHandle::VoltmeterA, i};
    }
    // A pass of its own after the ends of all voltmeters: the end of one stays reachable under the
    // segment of another drawn over it. The reach is halved to 2.5 pixels.
    for (size_t i = tools.Voltmeters.size(); i-- > 0;)
        if (DistanceToSegment(mapping, tools.Voltmeters[i], pixel) <= HandlePixels / 2.0)
            return {TToolHandle::VoltmeterSegment, i};
    for (size_t i = tools.Levels.size(); i-- > 0;)
        if (PixelDistance(mapping, tools.Levels[i], pixel) <= HandlePixels)
            return {TToolHandle::Level, i};
    return {};
}

TMeasureTools MovedHandle(const TMeasureTools& from, const TToolHandle& handle, Extended dx, Extended dy)
{
    TMeasureTools tools = from;
    switch (handle.Kind) {
    // at() throws for an index that is out of range, whereas WithoutTool leaves the tools as they
    // are.
    case TToolHandle::Probe: Move(tools.Probes.at(handle.Index), dx, dy); break;
    case TToolHandle::VoltmeterA: Move(tools.Voltmeters.at(handle.Index).A, dx, dy); break;
    case TToolHandle::VoltmeterB: Move(tools.Voltmeters.at(handle.Index).B, dx, dy); break;
    case TToolHandle::VoltmeterSegment:
        // Both ends move by the same amount, which keeps the voltmeter's length and direction.
        Move(tools.Voltmeters.at(handle.Index).A, dx, dy);
        Move(tools.Voltmeters.at(handle.Index).B, dx, dy);
        break;
    case TToolHandle::Level: Move(tools.Levels.at(handle.Index), dx, dy); break;
    case TToolHandle::None: break;
    }
    return tools;
}

TMeasureTools WithoutTool(const TMeasureTools& from, const TToolHandle& handle)
{
    TMeasureTools tools = from;
    const auto erase = [&](auto& list) {
        if (handle.Index < list.size())
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(handle.Index));
    };
    switch (handle.Kind) {
    case TToolHandle::Probe: erase(tools.Probes); break;
    case TToolHandle::VoltmeterA:
    case TToolHandle::VoltmeterB:
    case TToolHandle::VoltmeterSegment: erase(tools.Voltmeters); break;
    case TToolHandle::Level: erase(tools.Levels); break;
    case TToolHandle::None: break;
    }
    return tools;
}

TToolPoint SnappedToFieldZero(const std::vector<TPol>& poles, const TPixelMapping& mapping, TToolPoint point)
{
    // Starts as the reach and shrinks with each hit. With zeros 4, 2 and 3 pixels away, the first
    // sets it to 4, the second to 2, and the third is refused.
    double nearest = HandlePixels;
    TToolPoint snapped = point;
    for (const TFieldZero& zero : VisibleFieldZeros(poles, mapping)) {
        const double d = std::hypot(mapping.XToPicture(zero.X) - mapping.XToPicture(point.X),
                                    mapping.YToPicture(zero.Y) - mapping.YToPicture(point.Y));
        if (d <= nearest) {
            nearest = d;
            snapped = {zero.X, zero.Y};
        }
    }
    return snapped;
}
