#include "scene/ToolCommands.h"

#include "plot/Plots.h"
#include "scene/Model.h"
#include "scene/Scene.h"

#include <utility>

TChangeToolsCommand::TChangeToolsCommand(TScene& scene, TMeasureTools before, TMeasureTools after, const QString& text)
    : QUndoCommand(text), scene_(scene), before_(std::move(before)), after_(std::move(after))
{
}

void TChangeToolsCommand::undo()
{
    if (!ModelExists())
        return;
    Koordinatensystem->Tools = before_;
    scene_.Redraw();
}

void TChangeToolsCommand::redo()
{
    if (!ModelExists())
        return;
    Koordinatensystem->Tools = after_;
    scene_.Redraw();
}

TMeasureTools CurrentTools()
{
    return ModelExists() ? Koordinatensystem->Tools : TMeasureTools{};
}

void ChangeTools(TScene& scene, const TMeasureTools& after, const QString& text)
{
    if (!ModelExists() || SameTools(Koordinatensystem->Tools, after))
        return;
    scene.Push(new TChangeToolsCommand(scene, Koordinatensystem->Tools, after, text));
}
