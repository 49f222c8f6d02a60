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
// for. Over a tool: "Messsonde löschen", "Spannungsmesser löschen" (and "Spannungsmesser
// bearbeiten…", its dialog) or "Äquipotentiallinie löschen". Elsewhere: "Messsonde hier
// setzen", "Spannung messen von hier" (the next click sets the second point) and
// "Äquipotentiallinie hier". Then the switch of the field zeros' layer. Nothing but the
// switch while a pole or a tool is dragged.
void AddToolEntries(QMenu& menu, TScene& scene, const TPoleDrag& poleDrag, TToolMouse& toolMouse, QWidget& paintArea,
    QPoint pixel, QAction* fieldZeros);

// "Feldfreie Punkte": the layer of the points where E = 0, checkable, following the scene.
QAction* MakeFieldZerosAction(TScene& scene, QObject* parent);
