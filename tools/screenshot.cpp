// Renders the main window offscreen into a PNG file, for the README: a scene file or the example
// poles, chosen layers, in German or English, with the picture's menu or a menu of the menu bar
// open if asked.
// Usage: kelmora_screenshot OUTPUT.png [--scene FILE] [--field-lines] [--equipotentials]
//                           [--lines-by-charge] [--lang de|en] [--picture-menu X,Y]
//                           [--bar-menu NAME]   (the menu's object name, e.g. ViewMenu)
// Without --scene the example poles of "Beispiel" are placed.

#include "platform/Application.h"
#include "scene/Scene.h"
#include "ui/Forms.h"
#include "ui/Language.h"
#include "ui/Main.h"
#include "ui/MainMenuBar.h"
#include "ui/PictureMenu.h"
#include "ui/SceneFiles.h"

#include <QCheckBox>
#include <QCommandLineParser>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <cstdio>

namespace {

// The window with the menu that is open over it drawn in, as a screen would show both.
QImage WindowWithMenu(QWidget& window, QMenu* menu)
{
    QImage shot = window.grab().toImage();
    if (menu == nullptr)
        return shot;
    QPainter painter(&shot);
    painter.drawPixmap(menu->pos() - window.mapToGlobal(QPoint(0, 0)), menu->grab());
    return shot;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);

    QCommandLineParser parser;
    const QCommandLineOption scene(QStringLiteral("scene"), QStringLiteral("The scene file to show."), QStringLiteral("FILE"));
    const QCommandLineOption fieldLines(QStringLiteral("field-lines"), QStringLiteral("Turns the field lines on."));
    const QCommandLineOption equipotentials(QStringLiteral("equipotentials"), QStringLiteral("Turns the equipotentials on."));
    const QCommandLineOption linesByCharge(QStringLiteral("lines-by-charge"), QStringLiteral("Lines in proportion to charge."));
    const QCommandLineOption language(QStringLiteral("lang"), QStringLiteral("de or en."), QStringLiteral("CODE"), QStringLiteral("de"));
    const QCommandLineOption pictureMenu(QStringLiteral("picture-menu"),
                                         QStringLiteral("Opens the picture's menu at this pixel."), QStringLiteral("X,Y"));
    const QCommandLineOption barMenu(QStringLiteral("bar-menu"), QStringLiteral("Opens this menu of the menu bar."),
                                     QStringLiteral("NAME"));
    parser.addOptions({scene, fieldLines, equipotentials, linesByCharge, language, pictureMenu, barMenu});
    parser.addPositionalArgument(QStringLiteral("OUTPUT"), QStringLiteral("The PNG file to write."));
    parser.process(application);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    const QString output = parser.positionalArguments().front();

    SetLanguage(LanguageOfCode(parser.value(language)).value_or(TLanguage::German));
    CreateForms();
    Form1->show();
    QCoreApplication::processEvents();
    if (parser.isSet(scene))
        Form1->SceneFiles->OpenFile(parser.value(scene), Form1);
    else
        Form1->Button1->click();
    // The check boxes turn a layer on only where the scene has it off.
    if (parser.isSet(fieldLines) && !Form1->CB_Feldlinien->isChecked())
        Form1->CB_Feldlinien->click();
    if (parser.isSet(equipotentials) && !Form1->CB_Potlinien->isChecked())
        Form1->CB_Potlinien->click();
    if (parser.isSet(linesByCharge))
        Form1->Scene().SetLinesByCharge(true);
    // The picture is drawn off the GUI thread: the window shows it once it is complete.
    WaitForExactPicture(-1);

    QMenu* menu = nullptr;
    if (parser.isSet(pictureMenu)) {
        const QStringList at = parser.value(pictureMenu).split(QLatin1Char(','));
        const QPoint pixel(at.value(0).toInt(), at.value(1).toInt());
        QContextMenuEvent request(QContextMenuEvent::Mouse, pixel, Form1->PaintBox1->mapToGlobal(pixel));
        QCoreApplication::sendEvent(Form1->PaintBox1, &request);
        menu = Form1->PictureMenu->OpenMenu();
        QCoreApplication::processEvents();
    } else if (parser.isSet(barMenu)) {
        menu = Form1->MenuBar->findChild<QMenu*>(parser.value(barMenu));
        if (menu != nullptr) {
            Form1->MenuBar->setActiveAction(menu->menuAction());
            QCoreApplication::processEvents();
        }
    }

    const bool saved = WindowWithMenu(*Form1, menu).save(output, "PNG");
    if (menu != nullptr)
        menu->close();
    DestroyForms();
    if (!saved) {
        std::fprintf(stderr, "kelmora_screenshot: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
