#pragma once

class QPainter;
class TKoordinatensystem;
class TMotionRunner;

// What the paint area draws over the picture for the test charges: their tracks while the
// motion shows them live (the picture then leaves them out), and in the top-left corner a
// small panel with the energies of every charge, whenever the scene has test charges.
void PaintMotionOverlay(QPainter& painter, const TKoordinatensystem& plot, const TMotionRunner& runner);
