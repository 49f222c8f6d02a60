#pragma once

#include "scene/SceneData.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Scene files (.kelmora): JSON in UTF-8 that holds the poles, the settings and the layers of
// a scene, every number exactly as the extended value it stands for. docs/scene-format.md
// describes the format.

// Reads the scene file at path, also a Qt resource path such as ":/scenes/example.kelmora".
// On success out holds the scene. Otherwise out is untouched and error says, in German, which
// file cannot be opened, what is wrong and where:
// "Die Datei „x.kelmora“ kann nicht geöffnet werden: Zeile 3, Spalte 7: Zahl erwartet."
// Only a regular file is read; a FIFO, a device or a socket is refused before anything blocks.
bool ReadSceneFile(const QString& path, TSceneData& out, QString& error);

// Writes data to path at once or not at all (WriteFileAtomically): a save that fails or is
// interrupted leaves the previous file whole, byte for byte. On failure error reads
// "Die Datei „name“ konnte nicht gespeichert werden: <reason>", the reason from the system's
// error ("Kein freier Speicherplatz auf dem Gerät.").
bool SaveSceneFile(const QString& path, const TSceneData& data, QString& error);

// The same without a file. reason is what is wrong, without the file's name
// ("Zeile 3, Spalte 7: Zahl erwartet."); out is untouched when reading fails.
bool ReadSceneBytes(const QByteArray& bytes, TSceneData& out, QString& reason);
// Fails, leaving bytes untouched, when data holds a value that no scene file may hold (a
// number that is not finite, a setting out of its range, too many poles), since such a file
// would not open again.
bool WriteSceneBytes(const TSceneData& data, QByteArray& bytes, QString& reason);

// The ready scenes in the program's resources, as paths for ReadSceneFile, sorted by name.
QStringList ReadyScenePaths();

// For tests: a hook that runs when a save has written half of the file, before the rest and
// the commit; an empty function removes it.
void SetSceneSaveHook(std::function<void()> hook);
