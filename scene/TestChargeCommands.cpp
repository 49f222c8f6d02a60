/*
 * Turns each edit of the test charges into one undo step that holds the whole list before and
 * after. The three public functions edit a copy and hand it to Push; the live list changes only
 * through Write.
 */
#include "scene/TestChargeCommands.h"

#include "plot/Plots.h"
#include "scene/ChangeValueCommand.h"
#include "scene/Scene.h"

#include <vector>

namespace {

using TCharges = std::vector<TTestCharge>;

// The list as the step writes it: every motion from its start.
TCharges FromTheStart(TCharges charges)
{
    for (TTestCharge& charge : charges)
        charge.T = 0;
    return charges;
}

// Resets the times again because the "before" list is taken while charges may be in motion, so
// undo would otherwise restore a time above 0.
void Write(const TCharges& charges)
{
    Koordinatensystem->TestCharges = FromTheStart(charges);
}

void Push(TScene& scene, const TCharges& after, const QString& text)
{
    scene.Push(new TChangeValueCommand<TCharges>(scene, text, scene.TestCharges(), after, Write));
}

} // namespace

void PlaceTestCharge(TScene& scene, const TTestCharge& charge, const QString& text)
{
    TCharges charges = scene.TestCharges();
    charges.push_back(charge);
    Push(scene, FromTheStart(charges), text);
}

void ChangeTestCharge(TScene& scene, int32_t index, const TTestCharge& values, const QString& text)
{
    TCharges charges = scene.TestCharges();
    // The range tests must stay ahead of SameStart, which reads the entry at index.
    if (index < 0 || static_cast<size_t>(index) >= charges.size() || SameStart(charges[static_cast<size_t>(index)], values))
        return;
    charges[static_cast<size_t>(index)] = values;
    Push(scene, FromTheStart(charges), text);
}

void RemoveTestCharge(TScene& scene, int32_t index, const QString& text)
{
    TCharges charges = scene.TestCharges();
    if (index < 0 || static_cast<size_t>(index) >= charges.size())
        return;
    charges.erase(charges.begin() + index);
    Push(scene, FromTheStart(charges), text);
}
