#pragma once

// The changes of the measuring tools that the mouse and the keys make on the picture, each one
// undo step of the scene (TChangeToolsCommand).

#include "field/MeasureTools.h"
#include "ui/ToolHandles.h"

#include <QPoint>
#include <QString>

class TScene;

// Where a tool put at the picture's pixel goes: the point on the snap step of the pole
// entries, or a field zero within HandlePixels of it.
TToolPoint PlacementAt(QPoint pixel);
// The point on the snap step alone, where a level is put.
TToolPoint SnappedPlacementAt(QPoint pixel);
// The poles of VecCalc in list order.
std::vector<TPol> CurrentPoles();

void PlaceProbeAt(TScene& scene, QPoint pixel);
void PlaceLevelAt(TScene& scene, QPoint pixel);
void PlaceVoltmeter(TScene& scene, TToolPoint a, TToolPoint b);
// Deletes the tool whose handle is under the pixel; false when there is none.
bool DeleteToolAt(TScene& scene, QPoint pixel);
// The tool of a handle removed.
void DeleteTool(TScene& scene, const TToolHandle& handle);
// The handle under the pixel of the current picture.
TToolHandle CurrentHandleAt(QPoint pixel);
// The undo text of a deletion ("Messsonde löschen", ...), also the menu entry's.
QString DeleteText(const TToolHandle& handle);
