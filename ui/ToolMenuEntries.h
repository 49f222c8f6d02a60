#pragma once

#include <QPoint>

class QAction;
class QMenu;
class QObject;
class QWidget;
class TPoleDrag;
class TScene;
class TToolMouse;

// The picture's menu entries for the measuring tools at the pixel where the menu was asked
// for. Over a tool: "Messsonde löschen", "Spannungsmesser löschen" (after "Verlauf…", its
// profile, and "Spannungsmesser bearbeiten…", its dialog) or "Äquipotentiallinie löschen". Elsewhere: "Messsonde hier
// setzen", "Spannung messen von hier" (the next click sets the second point) and
// "Äquipotentiallinie hier". Then the switch of the field zeros' layer. Nothing but the
// switch while a pole or a tool is dragged.
void AddToolEntries(QMenu& menu, TScene& scene, const TPoleDrag& poleDrag, TToolMouse& toolMouse, QWidget& paintArea,
                    QPoint pixel, QAction* fieldZeros);

// The entries of the menu bar's "Messen": "Messsonde setzen", "Spannung messen" and
// "Äquipotentiallinie durch einen Punkt", each placing its tool with the next click (two for
// the voltmeter) on the picture.
void AddMeasureMenuEntries(QMenu& menu, TToolMouse& toolMouse);

// "Feldfreie Punkte": the layer of the points where E = 0, checkable, following the scene.
QAction* MakeFieldZerosAction(TScene& scene, QObject* parent);
