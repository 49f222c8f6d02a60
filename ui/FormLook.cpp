/*
 * Sets the font and, in a copy of the form's palette, only the Window colour, taken from Button.
 */
#include "ui/FormLook.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

void ApplyFormLook(QWidget& form)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    form.setFont(font);
    QPalette colours = form.palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    form.setPalette(colours);
}
