#include "scene/TestChargeCommands.h"

#include "scene/Scene.h"

#include <cmath>

namespace {

bool SameStart(const TTestCharge& a, const TTestCharge& b)
{
    const auto same = [](Extended u, Extended v) { return u == v || (std::isnan(u) && std::isnan(v)); };
    return same(a.X, b.X) && same(a.Y, b.Y) && same(a.Vx, b.Vx) && same(a.Vy, b.Vy) && same(a.Charge, b.Charge)
           && same(a.Mass, b.Mass);
}

} // namespace

TTestChargesCommand::TTestChargesCommand(TScene& scene, std::vector<TTestCharge> after, const QString& text)
    : QUndoCommand(text), scene_(scene), before_(scene.TestCharges()), after_(std::move(after))
{
}

void TTestChargesCommand::undo()
{
    scene_.ReplaceTestCharges(before_);
}

void TTestChargesCommand::redo()
{
    scene_.ReplaceTestCharges(after_);
}

void PlaceTestCharge(TScene& scene, const TTestCharge& charge, const QString& text)
{
    std::vector<TTestCharge> charges = scene.TestCharges();
    charges.push_back(charge);
    scene.Push(new TTestChargesCommand(scene, std::move(charges), text));
}

void ChangeTestCharge(TScene& scene, int32_t index, const TTestCharge& values, const QString& text)
{
    std::vector<TTestCharge> charges = scene.TestCharges();
    if (index < 0 || static_cast<size_t>(index) >= charges.size() || SameStart(charges[static_cast<size_t>(index)], values))
        return;
    charges[static_cast<size_t>(index)] = values;
    scene.Push(new TTestChargesCommand(scene, std::move(charges), text));
}

void RemoveTestCharge(TScene& scene, int32_t index, const QString& text)
{
    std::vector<TTestCharge> charges = scene.TestCharges();
    if (index < 0 || static_cast<size_t>(index) >= charges.size())
        return;
    charges.erase(charges.begin() + index);
    scene.Push(new TTestChargesCommand(scene, std::move(charges), text));
}
