#pragma once

#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

// The picture that the main window shows at its default size: the paint area of the window's
// 635 x 545 pixels less the panel and the status bar below it.
inline constexpr int32_t DefaultPictureWidth = 635;
inline constexpr int32_t DefaultPictureHeight = 440;

// The picture, in its own pixels, that a PNG of `image` pixels shows: the default region
// scaled by the factor that fits it into the image, and widened on the other axis to the
// image's aspect, so that the image is filled with more of the field instead of white bands.
// Nothing when the widened picture would be longer than MaxExportSide (an aspect of more than
// about 37 : 1); the image then shows the default region with bands.
std::optional<QSize> ExportRegion(QSize image);

// "kelmora --export": writes the picture of the scene file (an empty scene when sceneFile is
// empty) to pictureFile, PNG, SVG or PDF by its suffix, as the main window shows that scene
// at its default size, without a window. size is the PNG's (QSize(): the picture's own
// pixels), filled by the ExportRegion of it. An error that the picture reports while it is drawn, such as lines that do not fit
// into memory, fails the export instead of opening a box that no one would close. False, with
// a German error and no file written, on failure. Needs a QGuiApplication and no model made
// by another scene.
bool ExportScenePicture(const QString& sceneFile, const QString& pictureFile, QSize size, QString& error);
