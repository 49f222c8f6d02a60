#pragma once

#include "field/TestCharge.h"

#include <QUndoCommand>

#include <cstdint>
#include <vector>

class TScene;

// The one undo step of every change of the test charges: placing one, changing one's values,
// removing one. It holds the whole list before and after by value; redo puts in the list
// after, undo the one before, each through the scene, which sets every shown time to 0 (a
// changed start starts the motion anew) and redraws.
class TTestChargesCommand : public QUndoCommand {
public:
    TTestChargesCommand(TScene& scene, std::vector<TTestCharge> after, const QString& text);
    void undo() override;
    void redo() override;

private:
    TScene& scene_;
    std::vector<TTestCharge> before_;
    std::vector<TTestCharge> after_;
};

// The steps as the picture's menu and the dialog push them; an index out of range, or values
// equal to the present ones, push nothing.
void PlaceTestCharge(TScene& scene, const TTestCharge& charge, const QString& text);
void ChangeTestCharge(TScene& scene, int32_t index, const TTestCharge& values, const QString& text);
void RemoveTestCharge(TScene& scene, int32_t index, const QString& text);
