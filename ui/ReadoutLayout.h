#pragma once

#include <QString>

class QLabel;

// The first row of the read-out holds two labels: Ex on the left and the potential beside it.
// The potential's label has its own place; it moves left into the room that a short Ex text
// leaves, so that a long potential still shows whole.

// Where the potential's label stands, within its group, when the row leaves it room.
inline constexpr int PotentialReadoutLeft = 120;

// The row in pixels, measured from the left of the group: the Ex label starts at exLeft, the
// potential's label has its place at potentialPlace, the row ends at rowEnd, and gap pixels
// keep the two labels apart.
struct ReadoutRow {
    int exLeft = 0;
    int potentialPlace = 0;
    int rowEnd = 0;
    int gap = 0;
};

struct ReadoutRowPlaces {
    int exWidth = 0;
    int potentialLeft = 0;
    int potentialWidth = 0;
};

// Places two texts of the given widths in the row:
// - Ex keeps its whole width when it ends at least gap pixels before the potential's place;
//   a longer Ex is cut to end there, as the potential's label never stands right of its place.
// - The potential stands at its place when its whole text fits from there to the row's end;
//   otherwise it moves left as far as its text needs, but never closer than gap to the end of
//   Ex. If even there it does not fit, it stands there and is cut at the row's end.
// Cut widths are never negative.
ReadoutRowPlaces PlaceReadoutRow(const ReadoutRow& row, int exTextWidth, int potentialTextWidth);

// Shows the two captions in the row as PlaceReadoutRow places them; a caption that does not
// fit is shortened as SetCaption does, and its tooltip holds it whole.
void ShowReadoutRow(const ReadoutRow& row, QLabel* exLabel, const QString& exCaption,
                    QLabel* potentialLabel, const QString& potentialCaption);
