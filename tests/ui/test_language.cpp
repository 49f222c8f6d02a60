// The program's languages: every window in English at its designed geometry with its captions
// whole, and back in German with the texts it had; the language menu, the language a run
// starts in, and the errors of the layers below the windows in the chosen language.

#include "editing_fixture.h"
#include "picture_menu.h"

#include "platform/base/ErrorReport.h"
#include "ui/Forms.h"
#include "ui/Language.h"
#include "ui/LanguageMenu.h"
#include "ui/MainMenuBar.h"
#include "ui/RememberedState.h"

#include "support/message_catcher.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTranslator>

#include <map>
#include <set>
#include <stdexcept>

namespace {

// Every text that the windows show, keyed by where it stands: a window's title, the captions
// and tooltips of its controls, the entries of its lists, the texts of its actions and menus.
using TShownTexts = std::map<QString, QString>;

QString PathOf(const QObject* object)
{
    QString path;
    for (const QObject* o = object; o != nullptr; o = o->parent()) {
        QString name = o->objectName();
        if (name.isEmpty() && o->parent() != nullptr)
            name = QStringLiteral("%1#%2").arg(QString::fromLatin1(o->metaObject()->className())).arg(o->parent()->children().indexOf(const_cast<QObject*>(o)));
        path.prepend(QLatin1Char('/') + name);
    }
    return path;
}

void Add(TShownTexts& texts, const QObject* where, const char* what, const QString& text)
{
    if (!text.isEmpty())
        texts[PathOf(where) + QLatin1Char(':') + QLatin1String(what)] = text;
}

void AddTextsOf(TShownTexts& texts, const QWidget& window)
{
    Add(texts, &window, "title", window.windowTitle());
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        Add(texts, widget, "tooltip", widget->toolTip());
        if (auto* label = qobject_cast<const QLabel*>(widget))
            Add(texts, widget, "text", label->text());
        else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
            Add(texts, widget, "text", button->text());
        else if (auto* group = qobject_cast<const QGroupBox*>(widget))
            Add(texts, widget, "title", group->title());
        else if (auto* menu = qobject_cast<const QMenu*>(widget))
            Add(texts, widget, "title", menu->title());
        else if (auto* list = qobject_cast<const QComboBox*>(widget))
            for (int i = 0; i < list->count(); ++i)
                texts[PathOf(widget) + QStringLiteral(":entry%1").arg(i)] = list->itemText(i);
    }
    for (const QAction* action : window.findChildren<QAction*>()) {
        // A recent file's entry is its path: the user's, in no language.
        if (!action->data().toString().isEmpty() && action->text() == QDir::toNativeSeparators(action->data().toString()))
            continue;
        Add(texts, action, "text", action->text());
        Add(texts, action, "tooltip", action->toolTip());
    }
}

// The entries of the picture's menu opened at the pixel, with those of its submenus.
void AddPictureMenuTexts(TShownTexts& texts, const QString& where, QPoint pixel)
{
    QTest::mouseClick(Form1->windowHandle(), Qt::RightButton, {}, Area()->mapTo(Form1, pixel));
    QMenu* menu = Form1->PictureMenu->OpenMenu();
    ASSERT_NE(menu, nullptr);
    const std::function<void(const QMenu&, const QString&)> addEntries = [&](const QMenu& m, const QString& path) {
        const QList<QAction*> entries = m.actions();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QString entry = path + QStringLiteral("/%1").arg(i);
            if (!entries[i]->text().isEmpty())
                texts[entry] = entries[i]->text();
            if (entries[i]->menu() != nullptr)
                addEntries(*entries[i]->menu(), entry);
        }
    };
    addEntries(*menu, where);
    menu->close();
    QCoreApplication::processEvents();
}

// Words that are the same in German and English: names, symbols, the specified English
// captions of the German windows, and the languages' names in their own words.
bool SameInBothLanguages(const QString& text)
{
    static const QStringList words = {
        QStringLiteral("Kelmora"),
        QStringLiteral("Simulator"),
        QStringLiteral("GroupBox1"),
        QStringLiteral("Plot"),
        QStringLiteral("Mode"),
        QStringLiteral("Settings"),
        QStringLiteral("Grid"),
        QStringLiteral("RK"),
        QStringLiteral("Stepsize"),
        QStringLiteral("OK"),
        QStringLiteral("Start"), // the motion's command
        QStringLiteral("Potential"),
        QStringLiteral("Ex"),
        QStringLiteral("Ey"),
        QStringLiteral("X"),
        QStringLiteral("Y"),
        QStringLiteral("Z"),
        QStringLiteral("ΔV"),
        QStringLiteral("V"),
        QStringLiteral("Version"),
        QStringLiteral("Deutsch"),
        QStringLiteral("English"),
    };
    static const QRegularExpression separators(QStringLiteral("[^\\w∆Δ]+"));
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    for (const QString& word : QString(text).remove(QLatin1Char('&')).remove(markup).split(separators, Qt::SkipEmptyParts)) {
        bool isNumber = false;
        word.toDouble(&isNumber);
        if (!isNumber && !word.front().isDigit() && !words.contains(word))
            return false;
    }
    return true;
}

// Every text that the program looks up while it lives, in its own contexts (Qt's begin with
// "Q" and a capital), that the English catalogue does not hold: a text passed through a
// helper that lupdate cannot read, say, escapes the catalogue's test but not this one.
class TMissingTranslations : public QTranslator {
public:
    TMissingTranslations()
    {
        EXPECT_TRUE(english_.load(QStringLiteral(":/i18n/kelmora_en.qm")));
        QCoreApplication::installTranslator(this);
    }
    ~TMissingTranslations() override { QCoreApplication::removeTranslator(this); }

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        const bool qts = context[0] == 'Q' && QChar::fromLatin1(context[1]).isUpper();
        if (!qts && english_.translate(context, sourceText, disambiguation, n).isEmpty())
            missing.insert(QStringLiteral("%1: %2").arg(QLatin1String(context), QString::fromUtf8(sourceText)));
        return {};
    }

    mutable std::set<QString> missing;

private:
    QTranslator english_;
};

void ExpectSameTexts(const TShownTexts& now, const TShownTexts& before)
{
    EXPECT_EQ(now.size(), before.size());
    for (const auto& [where, text] : before) {
        const auto found = now.find(where);
        if (found == now.end())
            ADD_FAILURE() << where.toStdString() << " is gone";
        else
            EXPECT_EQ(found->second.toStdString(), text.toStdString()) << where.toStdString();
    }
}

class LanguageTest : public EditingTest {
protected:
    void TearDown() override
    {
        SetLanguage(TLanguage::German);
        QCoreApplication::processEvents();
        EditingTest::TearDown();
    }

    static void Switch(TLanguage language)
    {
        SetLanguage(language);
        // The windows hear of it by a posted event.
        QCoreApplication::processEvents();
    }

    // Every window open, with every kind of text the main window has: a pole in the lists,
    // values in the read-out, the spacing of the levels in the status bar.
    void ShowEverything()
    {
        TRememberedState::Current()->AddRecentFile(QDir::temp().filePath(QStringLiteral("szene.kelmora")));
        Click(Form1->Button1);
        Click(Form1->CB_Potlinien);
        // The spacing of the levels shows once the picture drawn off the GUI thread is there.
        ASSERT_TRUE(WaitForExactPicture(20000));
        OpenEditor();
        FPolEdit->ComboBox1->setCurrentIndex(1);
        Form3->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form3));
        Form1->MenuBar->ShortcutsAction()->trigger();
        Form1->MenuBar->AboutAction()->trigger();
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }

    // The menus first: they leave the pointer elsewhere, and the read-out shows its place.
    TShownTexts Texts()
    {
        TShownTexts texts;
        AddPictureMenuTexts(texts, QStringLiteral("picture menu"), QPoint(200, 150));
        AddPictureMenuTexts(texts, QStringLiteral("pole menu"), PixelOf(1, 1));
        Hover(QPoint(300, 100));
        for (const QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(FPolEdit),
                                      static_cast<QWidget*>(Form3)})
            AddTextsOf(texts, *window);
        return texts;
    }

    static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

TEST_F(LanguageTest, InEnglishNoTextStaysGermanAndBackInGermanEveryTextIsAsBefore)
{
    ShowEverything();
    const TShownTexts german = Texts();
    ASSERT_GT(german.size(), 40u);

    const TMissingTranslations lookups;
    Switch(TLanguage::English);
    const TShownTexts english = Texts();
    EXPECT_EQ(english.size(), german.size());
    for (const QString& text : lookups.missing)
        ADD_FAILURE() << "no English for " << text.toStdString();
    static const QRegularExpression germanLetters(QStringLiteral("[äöüÄÖÜß]"));
    for (const auto& [where, text] : english) {
        SCOPED_TRACE(where.toStdString() + " = " + text.toStdString());
        EXPECT_FALSE(text.contains(germanLetters));
        const auto before = german.find(where);
        ASSERT_NE(before, german.end());
        if (before->second == text) {
            EXPECT_TRUE(SameInBothLanguages(text)) << "left in German";
        }
    }
    EXPECT_EQ(Form1->Button1->text(), "Example");
    EXPECT_TRUE(Form1->Label3->text().startsWith(QStringLiteral("|E|: "))) << Form1->Label3->text().toStdString();

    Switch(TLanguage::German);
    ExpectSameTexts(Texts(), german);
}

// English captions take no more room than the German ones: every window keeps its designed
// geometry and every caption shows whole.
TEST_F(LanguageTest, InEnglishEveryWindowKeepsItsGeometryAndShowsEveryCaptionWhole)
{
    ShowEverything();
    const QList<QWidget*> windows = {Form1, FPolEdit, Form3};
    std::map<QString, QRect> designed;
    for (const QWidget* window : windows) {
        designed[PathOf(window)] = QRect(window->pos(), window->size());
        for (const QWidget* control : window->findChildren<QWidget*>())
            designed[PathOf(control)] = qobject_cast<const QLabel*>(control) != nullptr
                                            ? QRect(control->pos(), QSize())
                                            : control->geometry();
    }

    Switch(TLanguage::English);
    for (const QWidget* window : windows) {
        EXPECT_EQ(QRect(window->pos(), window->size()), designed[PathOf(window)]) << PathOf(window).toStdString();
        for (const QWidget* control : window->findChildren<QWidget*>()) {
            // The specified controls; the menus and help windows lay themselves out.
            if (!control->isVisible() || control->window() != window)
                continue;
            const std::string where = PathOf(control).toStdString();
            SCOPED_TRACE(where);
            if (auto* label = qobject_cast<const QLabel*>(control)) {
                EXPECT_EQ(control->pos(), designed[PathOf(control)].topLeft());
                EXPECT_FALSE(label->text().contains(QChar(0x2026))) << "shortened";
                EXPECT_GE(label->width(), label->sizeHint().width());
                EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()));
                for (const QWidget* sibling : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (sibling != label && sibling->isVisible() && label->isVisible()) {
                        EXPECT_FALSE(sibling->geometry().intersects(label->geometry()))
                            << "covers " << sibling->objectName().toStdString();
                    }
                continue;
            }
            EXPECT_EQ(control->geometry(), designed[PathOf(control)]);
            if (auto* box = qobject_cast<const QCheckBox*>(control)) {
                EXPECT_LE(box->sizeHint().width(), box->width()) << box->text().toStdString();
            } else if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
                const int textWidth = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')));
                EXPECT_LE(textWidth + 8, button->width()) << button->text().toStdString();
            } else if (auto* group = qobject_cast<const QGroupBox*>(control)) {
                EXPECT_LE(group->minimumSizeHint().width(), group->width()) << group->title().toStdString();
            }
        }
    }
}

TEST_F(LanguageTest, TheLanguageMenuSwitchesAtOnceAndIsRemembered)
{
    QMenu* menu = MakeLanguageMenu(Form1);
    EXPECT_EQ(menu->title(), "Sprache");
    EXPECT_EQ(EntryTexts(*menu), (QStringList{"Deutsch", "English"}));
    const auto checked = [menu] {
        QStringList on;
        for (const QAction* entry : menu->actions())
            if (entry->isCheckable() && entry->isChecked())
                on << entry->text();
        return on;
    };
    EXPECT_EQ(checked(), QStringList{"Deutsch"});

    menu->actions().at(1)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(CurrentLanguage(), TLanguage::English);
    EXPECT_EQ(menu->title(), "Language");
    EXPECT_EQ(checked(), QStringList{"English"});
    EXPECT_EQ(Form1->Button4->text(), "Pole Editor");
    EXPECT_EQ(FPolEdit->windowTitle(), "Pole Editor") << "a hidden window too";
    EXPECT_EQ(RememberedLanguage(), TLanguage::English);

    menu->actions().at(0)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(CurrentLanguage(), TLanguage::German);
    EXPECT_EQ(checked(), QStringList{"Deutsch"});
    EXPECT_EQ(Form1->Button4->text(), "Pol Editor");
    EXPECT_EQ(RememberedLanguage(), TLanguage::German);
    delete menu;
}

// Qt's own dialogs and buttons speak the chosen language (the set-up installs Qt's German).
TEST_F(LanguageTest, QtsOwnButtonsFollowTheLanguage)
{
    const auto cancelText = [] {
        return QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text();
    };
    EXPECT_EQ(cancelText(), "Abbrechen");
    Switch(TLanguage::English);
    EXPECT_EQ(cancelText(), "Cancel");
    Switch(TLanguage::German);
    EXPECT_EQ(cancelText(), "Abbrechen");
}

// The errors that the layers without Qt raise are shown in the chosen language too.
TEST_F(LanguageTest, AnErrorOfTheFieldModelIsShownInTheChosenLanguage)
{
    TMessageCatcher caught;
    Switch(TLanguage::English);
    ReportError(std::make_exception_ptr(std::bad_alloc()));
    ReportError(std::make_exception_ptr(TFieldLinesMemoryError()));
    ReportError(std::make_exception_ptr(42));
    EXPECT_EQ(caught.Texts(), (QStringList{"std::bad_alloc", "Not enough memory for the field lines.", "Unknown error"}));
}

TEST(StartLanguage, CommandLineThenSettingsThenGerman)
{
    struct Case {
        const char* name;
        const char* remembered; // nullptr: nothing kept
        QStringList arguments;
        TLanguage expected;
    };
    const Case cases[] = {
        {"nothing chosen", nullptr, {"kelmora"}, TLanguage::German},
        {"remembered", "en", {"kelmora", "szene.kelmora"}, TLanguage::English},
        {"damaged setting", "klingonisch", {"kelmora"}, TLanguage::German},
        {"--lang over the setting", "en", {"kelmora", "--lang", "de"}, TLanguage::German},
        {"--lang=en", nullptr, {"kelmora", "--lang=en"}, TLanguage::English},
        {"an unknown --lang", "en", {"kelmora", "--lang", "fr"}, TLanguage::English},
        {"--lang without a value", nullptr, {"kelmora", "--lang"}, TLanguage::German},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSettings settings(QStringLiteral("Kelmora"), QStringLiteral("Kelmora Simulator"));
        if (c.remembered != nullptr)
            settings.setValue(QStringLiteral("language"), QString::fromLatin1(c.remembered));
        else
            settings.remove(QStringLiteral("language"));
        settings.sync();
        EXPECT_EQ(StartLanguage(c.arguments), c.expected);
    }
    QSettings(QStringLiteral("Kelmora"), QStringLiteral("Kelmora Simulator")).remove(QStringLiteral("language"));
}

} // namespace
