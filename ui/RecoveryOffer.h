#pragma once

#include "scene/RecoveryFile.h"

#include <QString>

class QWidget;
class TSceneFiles;

// At start: for every recovery file of a program that no longer runs, one after another, asks
// "Kelmora wurde nicht ordnungsgemäß beendet. Die nicht gespeicherten Änderungen an
// „name.kelmora“ wiederherstellen?" ("„Unbenannt“" for a scene without a file).
// "Wiederherstellen" opens it as a changed scene under its own file name, "Verwerfen" drops
// it; either removes the file. A scene kept by the question about unsaved changes, or a
// question left without an answer, leaves its file for a later start. A file that cannot be
// read is told and kept.
void OfferRecoveries(TSceneFiles& files, QWidget* owner, const QString& folder = RecoveryFolder());
