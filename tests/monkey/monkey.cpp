// A seeded random user: thousands of actions through the real widgets of the program, as a
// person could do them, with every message box dismissed. It fails on a crash, a sanitizer
// report, a redraw that takes too long, or a resident memory that keeps growing.
//
//     monkey [--seed N] [--seconds S] [--actions N]
//
// The run ends after S seconds or N actions, whichever comes first. The seed and the number
// of actions are printed, so a failing run can be replayed with --seed and --actions.

#include "field/Vektor.h"
#include "platform/Application.h"
#include "plot/Plots.h"
#include "support/own_data_folder.h"
#include "ui/Forms.h"
#include "ui/Main.h"
#include "ui/MainMenuBar.h"
#include "ui/PolEdit.h"
#include "ui/SettingsWindow.h"

#include "support/settings_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers make every step many times slower; the limit on one action grows with it.
constexpr double SlowdownAllowance = 15;
#else
constexpr double SlowdownAllowance = 1;
#endif
// No action may keep the program from answering longer than this. The heaviest redraws (the
// largest window, the finest grid, the most lines) take well under a second on 8 or more
// hardware threads; a machine with fewer gets proportionally longer.
double ActionLimitSeconds()
{
    const double threads = std::max(1u, std::thread::hardware_concurrency());
    return 2.0 * SlowdownAllowance * std::max(1.0, 8.0 / threads);
}
// Actions between two checkpoints of the memory watch.
constexpr long long CheckpointEvery = 250;

struct Options {
    uint64_t seed = 20261224;
    double seconds = 60;
    long long actions = -1; // no limit
};

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--seed")
            options.seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (name == "--seconds")
            options.seconds = std::strtod(argv[i + 1], nullptr);
        else if (name == "--actions")
            options.actions = std::strtoll(argv[i + 1], nullptr, 10);
    }
    return options;
}

// The resident memory of this process in MiB.
double ResidentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// Closes every message box as soon as it is shown, also inside the box's own event loop.
class TBoxDismisser : public QObject {
public:
    TBoxDismisser()
    {
        timer_.setInterval(1);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++dismissed;
                box->done(QMessageBox::Ok);
            }
        });
        timer_.start();
    }
    long long dismissed = 0;

private:
    QTimer timer_;
};

class TMonkey {
public:
    explicit TMonkey(uint64_t seed)
        : random_(seed)
    {
    }

    // One random action; its name, for the log of a failure.
    std::string Act()
    {
        struct Action {
            const char* name;
            int weight;
            std::function<void()> run;
        };
        const std::vector<Action> actions = {
            {"click Beispiel", 3, [] { QTest::mouseClick(Form1->Button1, Qt::LeftButton); }},
            {"click Pol Editor", 3, [] { QTest::mouseClick(Form1->Button4, Qt::LeftButton); }},
            {"click Settings", 3, [] { QTest::mouseClick(Form1->Button2, Qt::LeftButton); }},
            {"toggle a plot mode box", 6, [this] { ToggleBox(); }},
            {"move over the picture", 12, [this] { MoveOverPicture(); }},
            {"move onto a pole", 6, [this] { MoveOntoPole(); }},
            {"drag a pole", 6, [this] { DragPole(); }},
            {"double-click a pole", 2, [this] { DoubleClickPole(); }},
            {"wheel over the picture", 3, [this] { Wheel(); }},
            {"resize the main window", 3, [this] { Resize(); }},
            {"undo or redo", 6, [this] { UndoRedo(); }},
            {"copy the picture", 1, [] { QTest::keySequence(Form1, QKeySequence::Copy); }},
            {"type into the pole editor", 12, [this] { TypeInto(PoleEditorEdit()); }},
            {"pick a pole editor entry", 6, [this] { PickEntry(); }},
            {"click a pole editor button", 8, [this] { ClickPoleEditorButton(); }},
            {"press Enter or Escape in the pole editor", 4, [this] { EnterOrEscape(PoleEditorEdit()); }},
            {"type into the settings", 8, [this] { TypeInto(SettingsEdit()); }},
            {"click a settings button", 5, [this] { ClickSettingsButton(); }},
            {"press Enter or Escape in the settings", 3, [this] { EnterOrEscape(SettingsEdit()); }},
            {"close a dialog", 2, [this] { CloseDialog(); }},
            {"switch the language", 1, [this] { SwitchLanguage(); }},
            {"choose an entry of the menu bar", 4, [this] { ChooseMenuEntry(); }},
        };
        int total = 0;
        for (const Action& a : actions)
            total += a.weight;
        int pick = Uniform(0, total - 1);
        for (const Action& a : actions) {
            if (pick < a.weight) {
                a.run();
                return a.name;
            }
            pick -= a.weight;
        }
        return {};
    }

private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

    QPoint RandomPointInPicture()
    {
        const QWidget* box = Form1->PaintBox1;
        return {Uniform(0, std::max(0, box->width() - 1)), Uniform(0, std::max(0, box->height() - 1))};
    }

    // The pixel of a random pole, or a random point when there is none.
    QPoint PolePixel()
    {
        const int32_t count = VecCalc->Count();
        if (count == 0)
            return RandomPointInPicture();
        const TPol& pole = *VecCalc->Pols[Uniform(0, count - 1)];
        // A pole far outside the picture is aimed at from just beyond its edge.
        const QWidget* box = Form1->PaintBox1;
        QPoint pixel(std::clamp(Koordinatensystem->XToPixel(pole.X), -50, box->width() + 50),
                     std::clamp(Koordinatensystem->YToPixel(pole.Y), -50, box->height() + 50));
        if (Chance(0.3))
            pixel += QPoint(Uniform(-8, 8), Uniform(-8, 8));
        return pixel;
    }

    void ToggleBox()
    {
        QCheckBox* boxes[] = {Form1->CB_Vektoren, Form1->CB_Feldlinien, Form1->CB_Potlinien};
        QTest::mouseClick(boxes[Uniform(0, 2)], Qt::LeftButton);
    }

    void MoveOverPicture() { QTest::mouseMove(Form1->PaintBox1, RandomPointInPicture()); }
    void MoveOntoPole() { QTest::mouseMove(Form1->PaintBox1, PolePixel()); }

    void DragPole()
    {
        QWidget* box = Form1->PaintBox1;
        QPoint at = PolePixel();
        QTest::mousePress(box, Qt::LeftButton, {}, at);
        const int steps = Uniform(0, 12);
        for (int i = 0; i < steps; ++i) {
            at += QPoint(Uniform(-40, 40), Uniform(-40, 40));
            QTest::mouseMove(box, at);
        }
        if (Chance(0.2))
            QTest::keyClick(Form1, Qt::Key_Escape);
        QTest::mouseRelease(box, Qt::LeftButton, {}, at);
    }

    void DoubleClickPole() { QTest::mouseDClick(Form1->PaintBox1, Qt::LeftButton, {}, PolePixel()); }

    void Wheel()
    {
        QWidget* box = Form1->PaintBox1;
        const QPointF at = RandomPointInPicture();
        const int notches = Chance(0.5) ? 1 : -1;
        QWheelEvent event(at, box->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &event);
    }

    void Resize()
    {
        if (Chance(0.2)) {
            Form1->resize(QSize(635, 545).grownBy(Form1->contentsMargins()));
            return;
        }
        Form1->resize(Uniform(1, 4000), Uniform(1, 3000));
    }

    void UndoRedo()
    {
        QWidget* target = FPolEdit->isVisible() && Chance(0.5) ? static_cast<QWidget*>(FPolEdit) : Form1;
        switch (Uniform(0, 2)) {
        case 0:
            QTest::keySequence(target, QKeySequence::Undo);
            break;
        case 1:
            QTest::keySequence(target, QKeySequence(Qt::CTRL | Qt::Key_Y));
            break;
        default:
            QTest::keySequence(target, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
            break;
        }
    }

    QLineEdit* PoleEditorEdit()
    {
        QLineEdit* edits[] = {FPolEdit->Edit1, FPolEdit->Edit2, FPolEdit->Edit3, FPolEdit->Edit4};
        return edits[Uniform(0, 3)];
    }

    QLineEdit* SettingsEdit()
    {
        QLineEdit* edits[] = {Form3->Edit1, Form3->Edit2, Form3->Edit3, Form3->Edit4};
        return edits[Uniform(0, 3)];
    }

    // A text a user could type: mostly numbers, some of them extreme, some hostile.
    QString RandomText()
    {
        static const char* const hostile[] = {"", "1e4933", "-1e4933", "nan", "-nan", "inf", "$FFFFFFFF",
                                              "$7FFFFFFF", "1,5,5", "1,5", "0,05", "-0", "2147483648", "-2147483649", "10001", "10000",
                                              "0", "-1", "1e-4950", "0.0000001", "   ", "\t1", "12.5", "1e15", "abc", "5000", "1000"};
        static const QString scripts[] = {QStringLiteral("٫"), QStringLiteral("٣٫٥"),
                                          QStringLiteral("１２３"), QStringLiteral("三"), QStringLiteral("Ладung"),
                                          QStringLiteral("ß"), QStringLiteral("\u200f1"), QStringLiteral("😀")};
        switch (Uniform(0, 5)) {
        case 0:
            return QString::fromLatin1(hostile[Uniform(0, static_cast<int>(std::size(hostile)) - 1)]);
        case 1:
            return scripts[Uniform(0, static_cast<int>(std::size(scripts)) - 1)];
        case 2: {
            // Long texts are pasted, not typed key by key.
            return QString(Uniform(1, 10000), QLatin1Char(Chance(0.5) ? '9' : 'x'));
        }
        case 3:
            return QString::number(Uniform(-12, 12));
        default:
            return QString::number(std::uniform_real_distribution<double>(-10, 10)(random_), 'g', Uniform(1, 17));
        }
    }

    void TypeInto(QLineEdit* edit)
    {
        if (!edit->isVisible())
            return;
        const QString text = RandomText();
        edit->setFocus();
        if (text.size() > 40) {
            edit->setText(text);
            QTest::keyClick(edit, Qt::Key_End);
            return;
        }
        edit->clear();
        TypeText(edit, text);
    }

    // Key events with the text of each character, as a keyboard of any script sends them.
    static void TypeText(QWidget* widget, const QString& text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString character = text.mid(i, length);
            i += length - 1;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
            QApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
            QApplication::sendEvent(widget, &release);
        }
    }

    void EnterOrEscape(QLineEdit* edit)
    {
        if (!edit->isVisible())
            return;
        QTest::keyClick(edit, Chance(0.7) ? Qt::Key_Return : Qt::Key_Escape);
    }

    void PickEntry()
    {
        QComboBox* list = FPolEdit->ComboBox1;
        if (!list->isVisible() || list->count() == 0)
            return;
        list->setFocus();
        QTest::keyClick(list, Chance(0.5) ? Qt::Key_Down : Qt::Key_Up);
    }

    void ClickPoleEditorButton()
    {
        if (!FPolEdit->isVisible())
            return;
        QPushButton* buttons[] = {FPolEdit->Button1, FPolEdit->Button1, FPolEdit->Button3, FPolEdit->Button2};
        QTest::mouseClick(buttons[Uniform(0, 3)], Qt::LeftButton);
    }

    void ClickSettingsButton()
    {
        if (!Form3->isVisible())
            return;
        QPushButton* buttons[] = {Form3->Button1, Form3->Button1, Form3->Button2};
        QTest::mouseClick(buttons[Uniform(0, 2)], Qt::LeftButton);
    }

    // Any entry of the menu bar but those that ask for a file or end the run.
    void ChooseMenuEntry()
    {
        const TMainMenuBar& bar = *Form1->MenuBar;
        std::vector<QAction*> entries{bar.FileMenu()->actions().front()}; // Neu
        for (const QMenu* menu : {bar.EditMenu(), bar.ViewMenu(), bar.ExamplesMenu(), bar.HelpMenu()})
            for (QAction* entry : menu->actions())
                if (!entry->isSeparator() && entry->menu() == nullptr && entry->isEnabled())
                    entries.push_back(entry);
        entries[static_cast<size_t>(Uniform(0, static_cast<int>(entries.size()) - 1))]->trigger();
    }

    void CloseDialog()
    {
        QWidget* dialog = Chance(0.5) ? static_cast<QWidget*>(FPolEdit) : static_cast<QWidget*>(Form3);
        dialog->close();
    }

    // An entry of "Ansicht → Sprache": every window retranslates at once.
    void SwitchLanguage()
    {
        const QMenu* languages = Form1->findChild<QMenu*>(QStringLiteral("LanguageMenu"));
        if (languages == nullptr || languages->actions().isEmpty())
            return;
        languages->actions().at(Uniform(0, static_cast<int>(languages->actions().size()) - 1))->trigger();
    }

    std::mt19937_64 random_;
};

// The resident memory at checkpoints, where the monkey has brought the program back to the
// same settings and window size and freed memory is handed back to the system. A scene with
// many poles may raise the level once; a leak raises it at every checkpoint. Memory that
// grows from each checkpoint to the next through the second half of the run, by more than an
// allowance in all, is a leak.
class TMemoryWatch {
public:
    void Sample() { peak_ = std::max(peak_, ResidentMiB()); }
    void Checkpoint()
    {
        malloc_trim(0);
        checkpoints_.push_back(ResidentMiB());
        Sample();
    }
    double Peak() const { return peak_; }
    void Print() const
    {
        std::printf("monkey: resident memory at the checkpoints (MiB):");
        for (double rss : checkpoints_)
            std::printf(" %.0f", rss);
        std::printf("\n");
    }
    bool KeptGrowing() const
    {
        const size_t n = checkpoints_.size();
        if (n < 4)
            return false;
        const size_t half = n / 2;
        for (size_t i = half; i + 1 < n; ++i)
            if (checkpoints_[i + 1] < checkpoints_[i] + MinGrowthPerCheckpointMiB)
                return false;
        return checkpoints_[n - 1] - checkpoints_[half] > GrowthAllowanceMiB;
    }

private:
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed blocks in quarantine (256 MiB) before it reuses them; its
    // leak checker reports real leaks at exit.
    static constexpr double GrowthAllowanceMiB = 320;
#else
    static constexpr double GrowthAllowanceMiB = 48;
#endif
    static constexpr double MinGrowthPerCheckpointMiB = 0.25;
    std::vector<double> checkpoints_;
    double peak_ = 0;
};

// Brings the program back to its designed window size and default settings, through the
// settings dialog as a user would, and empties the clipboard, which may hold a copy of the
// largest picture.
void ReturnToDefaults()
{
    QGuiApplication::clipboard()->clear();
    Form1->resize(QSize(635, 545).grownBy(Form1->contentsMargins()));
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    const char* defaults[] = {"30", "500", "35", "0.05"};
    QLineEdit* edits[] = {Form3->Edit1, Form3->Edit2, Form3->Edit3, Form3->Edit4};
    for (int i = 0; i < 4; ++i) {
        edits[i]->clear();
        QTest::keyClicks(edits[i], QString::fromLatin1(defaults[i]));
    }
    QTest::mouseClick(Form3->Button1, Qt::LeftButton);
    QApplication::processEvents();
}

} // namespace

// The offscreen platform's notes that it cannot raise a window would bury the report.
void QuietPlatformNotes(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (message.contains(QLatin1String("does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg)
        std::abort();
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const Options options = ParseOptions(argc, argv);
    std::printf("monkey: seed %llu, at most %.0f s, no action longer than %.1f s\n",
                static_cast<unsigned long long>(options.seed), options.seconds, ActionLimitSeconds());
    std::fflush(stdout);

    qInstallMessageHandler(QuietPlatformNotes);
    const TOwnDataFolder dataFolder;
    // Its files go among the recent ones of a settings folder of its own, never the user's.
    const TSettingsFolder settings;
    TApplication application(argc, argv);
    CreateForms();
    Form1->show();
    TBoxDismisser dismisser;
    TMonkey monkey(options.seed);
    TMemoryWatch memory;

    QElapsedTimer run;
    run.start();
    long long done = 0;
    double slowest = 0;
    std::string slowestName;
    int failures = 0;
    std::map<std::string, long long> counts;
    while (run.elapsed() < options.seconds * 1000 && (options.actions < 0 || done < options.actions)) {
        QElapsedTimer step;
        step.start();
        const std::string name = monkey.Act();
        QApplication::processEvents();
        ++counts[name];
        const double seconds = static_cast<double>(step.nsecsElapsed()) / 1e9;
        ++done;
        if (seconds > slowest) {
            slowest = seconds;
            slowestName = name;
        }
        if (seconds > ActionLimitSeconds()) {
            std::printf("monkey: action %lld (%s) took %.2f s, more than %.1f s\n", done, name.c_str(), seconds,
                        ActionLimitSeconds());
            ++failures;
        }
        memory.Sample();
        if (done % CheckpointEvery == 0) {
            ReturnToDefaults();
            memory.Checkpoint();
        }
    }
    DestroyForms();

    std::printf("monkey: %lld actions, %lld message boxes dismissed, slowest action %.3f s (%s), peak resident "
                "memory %.0f MiB\n",
                done, dismisser.dismissed, slowest, slowestName.c_str(), memory.Peak());
    for (const auto& [name, count] : counts)
        std::printf("monkey:   %6lld x %s\n", count, name.c_str());
    memory.Print();
    if (memory.KeptGrowing()) {
        std::printf("monkey: the resident memory kept growing through the second half of the run\n");
        ++failures;
    }
    std::printf("monkey: replay with --seed %llu --actions %lld\n", static_cast<unsigned long long>(options.seed), done);
    return failures == 0 ? 0 : 1;
}
