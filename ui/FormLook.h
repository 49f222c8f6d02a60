#pragma once

class QWidget;

// Gives a form the look all windows of the program share: the 8-point dialog font
// "MS Sans Serif" on the button face colour. Its controls inherit both.
void ApplyFormLook(QWidget& form);
