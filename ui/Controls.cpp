#include "ui/Controls.h"

#include <QLabel>

void PlaceControl(QWidget& control, const char* name, const QRect& geometry)
{
    control.setObjectName(QLatin1String(name));
    control.setGeometry(geometry);
}

void SetCaption(QLabel* label, const QString& caption)
{
    label->setText(caption);
    label->adjustSize();
}

QLabel* MakeLabel(QWidget* parent, const char* name, QPoint topLeft, const QString& caption)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->move(topLeft);
    SetCaption(label, caption);
    return label;
}
