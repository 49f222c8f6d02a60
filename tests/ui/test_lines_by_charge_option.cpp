// The field lines in proportion to charge: the check box of the settings dialog and the
// checkable action of the picture's menu, both in step with the scene.

#include "field/Vektor.h"
#include "plot/Plots.h"
#include "scene/Model.h"
#include "scene/Scene.h"
#include "ui/LinesByChargeAction.h"
#include "ui/Main.h"
#include "ui/SettingsWindow.h"

#include "main_window_run.h"
#include "menu_bar.h"
#include "support/user_input.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// The example scene with its field lines on, and the action in a menu of its own.
class LinesByChargeTest : public MainWindowRun {
protected:
    void SetUp() override
    {
        MainWindowRun::SetUp();
        action = MakeLinesByChargeAction(Form1->Scene(), &menu);
        menu.addAction(action);
        Click(Form1->Button1);
        Click(Form1->CB_Feldlinien);
        Form1->Scene().MarkSaved(QString());
    }

    void TearDown() override
    {
        menu.hide();
        Form3->hide();
        MainWindowRun::TearDown();
    }

    // Picks the action from its menu with the mouse.
    void ChooseFromMenu()
    {
        menu.popup(Form1->PaintBox1->mapToGlobal(QPoint(100, 100)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
        ASSERT_TRUE(QTest::qWaitFor([this] { return !menu.isVisible(); }));
    }

    static TScene& Scene() { return Form1->Scene(); }
    static QCheckBox* Box() { return Form3->CB_LinienLadung; }
    static QImage Picture()
    {
        AwaitPicture();
        return Koordinatensystem->Image().copy();
    }

    QMenu menu;
    QAction* action = nullptr;
};

// Shown on every showing, stored by "&OK" with the other fields (also when one of them does
// not read), left by "A&bbrechen".
TEST_F(LinesByChargeTest, SettingsBoxShowsTheOptionAndOkStoresItAndRedraws)
{
    const QImage plain = Picture();
    QSignalSpy changed(&Scene(), &TScene::Changed);

    Click(Form1->Button2);
    EXPECT_FALSE(Box()->isChecked());
    Click(Box());
    Click(Form3->Button2);
    EXPECT_FALSE(VecCalc->LinesByCharge) << "Cancel";
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(Scene().Modified());

    Click(Form1->Button2);
    EXPECT_FALSE(Box()->isChecked()) << "the tick that Cancel dropped";
    Click(Box());
    Click(Form3->Button1);
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_TRUE(VecCalc->LinesByCharge);
    EXPECT_TRUE(Scene().Data().LinesByCharge);
    EXPECT_TRUE(Scene().Modified());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NE(Picture(), plain) << "traced anew in proportion to charge";
    EXPECT_TRUE(action->isChecked());

    Click(Form1->Button2);
    EXPECT_TRUE(Box()->isChecked());
    Click(Box());
    Type(Form3->Edit1, "x");
    Click(Form3->Button1);
    EXPECT_EQ(caught.Texts(), QStringList{QStringLiteral("Eingabefehler!")});
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_FALSE(VecCalc->LinesByCharge) << "stored although another field failed";
    EXPECT_EQ(Picture(), plain);
    EXPECT_FALSE(action->isChecked());
}

// The action switches the option through the scene, and its mark follows every other change
// of it; an open settings dialog shows the action's change at once.
TEST_F(LinesByChargeTest, ActionTogglesTheSceneAndFollowsIt)
{
    EXPECT_EQ(action->text(), QStringLiteral("Linien ∝ Ladung"));
    EXPECT_TRUE(action->isCheckable());
    EXPECT_FALSE(action->isChecked());
    const QImage plain = Picture();
    Click(Form1->Button2);
    QSignalSpy changed(&Scene(), &TScene::Changed);

    ChooseFromMenu();
    EXPECT_TRUE(action->isChecked());
    EXPECT_TRUE(VecCalc->LinesByCharge);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(Scene().Modified());
    EXPECT_NE(Picture(), plain);
    EXPECT_TRUE(Box()->isChecked()) << "the open dialog follows";
    Scene().MarkSaved(QString());

    ChooseFromMenu();
    EXPECT_FALSE(action->isChecked());
    EXPECT_FALSE(Box()->isChecked());
    EXPECT_EQ(Picture(), plain);
    EXPECT_TRUE(Scene().Modified());

    TSceneData data = Scene().Data();
    data.LinesByCharge = true;
    Scene().Load(data, QString());
    EXPECT_TRUE(action->isChecked()) << "an opened scene";
    EXPECT_TRUE(Box()->isChecked());
    Scene().New();
    EXPECT_FALSE(action->isChecked()) << "a new scene";
}

// Once the model is freed, the window's menus open no more: nothing reaches the option.
TEST_F(LinesByChargeTest, WithoutTheModelNoMenuOfTheWindowOpens)
{
    QMenu* view = BarMenu(QStringLiteral("Ansicht"));
    ASSERT_NE(view, nullptr);
    QAction* entry = EntryOf(*view, QStringLiteral("Linien ∝ Ladung"));
    ASSERT_NE(entry, nullptr);
    Form1->FormClose();

    QMenuBar* bar = Form1->MenuBar;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(view->menuAction()).center());
    const QPoint inPicture(100, 100);
    QContextMenuEvent request(QContextMenuEvent::Mouse, inPicture, Form1->PaintBox1->mapToGlobal(inPicture));
    QCoreApplication::sendEvent(Form1->PaintBox1, &request);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(entry->isChecked());
    EXPECT_FALSE(ModelExists());
}

} // namespace
