#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class TRecoveryFile;
class TScene;

// Keeps a changed scene in this program's recovery file, so that a crash, a kill or a logout
// loses at most the last DelayMilliseconds of work. Every change of the scene starts the
// timer unless it runs already, so a scene that keeps changing is still written; when it
// fires the scene is written if it is changed, and the file removed if not. While a gesture
// is in progress (busy, such as a pole being dragged) nothing is written: the timer waits for
// its end. Once the scene is unchanged again (saved, discarded, undone to its start) the file
// goes at once. A clean end removes the file; Keep() leaves it for the next start.
class TSceneRecovery : public QObject {
    Q_OBJECT
public:
    static constexpr int DelayMilliseconds = 30000;

    TSceneRecovery(TScene& scene, std::unique_ptr<TRecoveryFile> file, int delayMilliseconds = DelayMilliseconds,
                   QObject* parent = nullptr);
    ~TSceneRecovery() override;

    // A gesture in progress, during which the scene is not written.
    void SetBusy(std::function<bool()> busy);
    // The program ends without a clean close (a signal, the session's end): a changed scene is
    // written now and its file kept for the next start.
    void KeepForNextStart();

    const TRecoveryFile& File() const { return *file_; }

private:
    void Changed();
    void ModifiedChanged(bool modified);
    void Due();

    TScene& scene_;
    std::unique_ptr<TRecoveryFile> file_;
    std::function<bool()> busy_;
    QTimer timer_;
    int delay_;
};
