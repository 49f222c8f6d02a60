/*
 * Adds a label to the status bar and lets one function set its text and visibility from the global
 * plot and field objects, each time the scene reports a change or a new picture.
 */
#include "ui/ShortenedLinesNote.h"

#include "field/Vektor.h"
#include "plot/Plots.h"
#include "scene/Scene.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>

void AddShortenedLinesNote(QStatusBar& bar, TScene& scene)
{
    auto* note = new QLabel(&bar);
    note->setObjectName(QStringLiteral("ShortenedLinesNote"));
    note->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar.addWidget(note);
    note->hide();
    const auto show = [note] {
        const bool shortened = (Koordinatensystem->PlotMode & PlotFieldLines) != 0
                               && VecCalc->Count() > 0 && VecCalc->LinesShortened;
        note->setText(shortened ? QCoreApplication::translate("ShortenedLinesNote", "Feldlinien gekürzt") : QString());
        note->setVisible(shortened);
    };
    // The label is the context object, so both connections end with it.
    QObject::connect(&scene, &TScene::Changed, note, show);
    QObject::connect(&scene, &TScene::PictureChanged, note, show);
}
