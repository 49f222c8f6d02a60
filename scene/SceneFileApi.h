#pragma once

#include "scene/SceneData.h"

#include <QString>

// Reading and writing scene files (.kelmora). The program calls only these two.

// Reads the scene file at path (a Qt resource path too) into out. On failure out is left as it
// was and error names the file, what is wrong and where, in German.
bool ReadSceneFile(const QString& path, TSceneData& out, QString& error);

// Writes the scene to path atomically: the old file stays whole until the new one is
// complete. On failure error reads "Die Datei … konnte nicht gespeichert werden: …".
bool SaveSceneFile(const QString& path, const TSceneData& data, QString& error);
