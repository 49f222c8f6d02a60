#pragma once

#include "field/MeasureTools.h"

#include <QString>
#include <QUndoCommand>

class TScene;

// The measuring tools of the picture (Koordinatensystem->Tools) changed from before to after
// as one undo step: a placement, a move, a deletion or an edit in the dialog. Redo sets after,
// undo sets before, each ending in the scene's one redraw. The step holds the tools by value,
// so it outlives any change of the poles.
class TChangeToolsCommand : public QUndoCommand {
public:
    TChangeToolsCommand(TScene& scene, TMeasureTools before, TMeasureTools after, const QString& text);
    void undo() override;
    void redo() override;

private:
    TScene& scene_;
    TMeasureTools before_;
    TMeasureTools after_;
};

// The tools as they are now; none without the model.
TMeasureTools CurrentTools();
// Pushes the change from the current tools to after onto the scene's history; nothing when
// they are the same or there is no model.
void ChangeTools(TScene& scene, const TMeasureTools& after, const QString& text);
