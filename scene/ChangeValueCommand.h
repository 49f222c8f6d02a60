#pragma once

#include "scene/Scene.h"

#include <QUndoCommand>

#include <cstdint>
#include <functional>
#include <utility>

// The undo step of every change of a value of the scene: a pole's values, the settings, the
// layers, an option, a tool's place. It holds the value before and after the change and a
// function that writes a value into the model; redo writes after, undo writes before, and
// either ends in the scene's one redraw. So a change does its whole work in its redo, and the
// caller only pushes it:
//
//     scene.Push(new TChangeValueCommand<uint8_t>(scene, tr("Ebenen ändern"),
//         Koordinatensystem->PlotMode, mode, [](uint8_t m) { Koordinatensystem->PlotMode = m; }));
//
// A step whose value does not change is obsolete from the start: the scene's Push only
// redraws for it and leaves the history as it is, steps to redo included. Steps of one gesture merge into one: when the newest
// step of the history has the same merge id and key, pushing another takes its after value,
// so a drag's many moves become one step "from where it was to where it is"; a merged step
// that ends where it began drops itself. The merge id names the kind of change (TMergeId,
// one per kind, never -1); the key tells which object and which gesture: two moves merge only
// when both are equal. Without a merge id the step merges with nothing.
//
// Value needs a copy and SameValue(a, b), found next to its type; the default is ==. A
// function that writes the value must not push steps itself, and it holds no pointer into the
// model that a later step may free: it finds what it writes (a pole by its TPoleId) anew.
namespace MergeId {
// The kinds of changes that merge; a new tool adds its own.
inline constexpr int None = -1;
inline constexpr int PoleMove = 1; // the moves of one drag of one pole
inline constexpr int Zoom = 2;     // the notches of the wheel, one after another
} // namespace MergeId

template <typename Value>
bool SameValue(const Value& a, const Value& b)
{
    return a == b;
}

template <typename Value>
class TChangeValueCommand : public QUndoCommand {
public:
    using TWrite = std::function<void(const Value&)>;

    TChangeValueCommand(TScene& scene, const QString& text, Value before, Value after, TWrite write,
                        int mergeId = MergeId::None, uint64_t mergeKey = 0)
        : QUndoCommand(text), scene_(scene), before_(std::move(before)), after_(std::move(after)), write_(std::move(write)), mergeId_(mergeId), mergeKey_(mergeKey)
    {
        // The scene's Push takes no step that changes nothing (it only redraws).
        setObsolete(SameValue(before_, after_));
    }

    void redo() override
    {
        write_(after_);
        scene_.Redraw();
    }

    void undo() override
    {
        write_(before_);
        scene_.Redraw();
    }

    int id() const override { return mergeId_; }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = dynamic_cast<const TChangeValueCommand*>(other);
        if (next == nullptr || next->mergeId_ != mergeId_ || next->mergeKey_ != mergeKey_)
            return false;
        // The next step has already written its value; this one now leads there.
        after_ = next->after_;
        setObsolete(SameValue(before_, after_));
        return true;
    }

    const Value& Before() const { return before_; }
    const Value& After() const { return after_; }

private:
    TScene& scene_;
    Value before_;
    Value after_;
    TWrite write_;
    int mergeId_;
    uint64_t mergeKey_;
};
