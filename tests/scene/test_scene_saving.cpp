#include "scene/SceneFile.h"

#include "scene_file_fixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <csignal>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TSceneData OldScene()
{
    TSceneData data;
    data.Poles = {{1, 1, 0, 1}, {-2, 1, 0, -1}};
    return data;
}

// A scene large enough that half of it is a real part of a file.
TSceneData NewScene()
{
    TSceneData data;
    for (int i = 0; i < 2000; ++i)
        data.Poles.push_back({i * 0.1L, -i / 3.0L, 0, i % 2 ? 1.0L : -1.0L});
    data.Lines = 12;
    return data;
}

class SceneSaving : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = folder_.Path(QStringLiteral("scene.kelmora"));
        QString error;
        ASSERT_TRUE(SaveSceneFile(path_, OldScene(), error)) << error.toStdString();
        oldBytes_ = SceneFolder::Read(path_);
    }

    void TearDown() override { SetSceneSaveHook({}); }

    // The file holds the old scene, byte for byte.
    void ExpectOldFileWhole() const
    {
        EXPECT_EQ(SceneFolder::Read(path_), oldBytes_);
        TSceneData data;
        QString error;
        EXPECT_TRUE(ReadSceneFile(path_, data, error)) << error.toStdString();
        EXPECT_TRUE(SameScene(data, OldScene()));
    }

    SceneFolder folder_;
    QString path_;
    QByteArray oldBytes_;
};

TEST_F(SceneSaving, WritesWhatTheWriterGivesAndOverwritesTheOldFile)
{
    QString error;
    ASSERT_TRUE(SaveSceneFile(path_, NewScene(), error)) << error.toStdString();
    QByteArray bytes;
    QString reason;
    ASSERT_TRUE(WriteSceneBytes(NewScene(), bytes, reason));
    EXPECT_EQ(SceneFolder::Read(path_), bytes);
    EXPECT_EQ(QDir(folder_.Path(QString())).entryList(QDir::Files), QStringList{QStringLiteral("scene.kelmora")});
}

// The process dies (SIGKILL) with half of the new file written: the old one is untouched.
TEST_F(SceneSaving, AKillHalfwayLeavesTheOldFileWhole)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SetSceneSaveHook([] { raise(SIGKILL); });
        QString error;
        SaveSceneFile(path_, NewScene(), error);
        _exit(0); // reached only when the hook did not run
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save ended without reaching the hook";
    ExpectOldFileWhole();
}

// A save that fails leaves the old file and says why.
TEST_F(SceneSaving, AFailedSaveLeavesTheOldFileAndSaysWhy)
{
    TSceneData spoilt = NewScene();
    spoilt.Poles[1500].Z = std::numeric_limits<Extended>::infinity();
    QString error;
    EXPECT_FALSE(SaveSceneFile(path_, spoilt, error));
    EXPECT_EQ(error.toStdString(),
              "Die Datei „scene.kelmora“ konnte nicht gespeichert werden: poles[1500].z: Keine endliche Zahl.");
    ExpectOldFileWhole();

    const QString elsewhere = folder_.Path(QStringLiteral("missing/scene.kelmora"));
    EXPECT_FALSE(SaveSceneFile(elsewhere, NewScene(), error));
    EXPECT_EQ(error, QStringLiteral("Die Datei „scene.kelmora“ konnte nicht gespeichert werden: Der Ordner „%1“ existiert nicht.")
                         .arg(folder_.Path(QStringLiteral("missing"))));
}

// The new file cannot take the old one's place (a folder came there meanwhile): failure, not
// success, and the folder keeps what it holds.
TEST_F(SceneSaving, AFailedCommitIsReported)
{
    SetSceneSaveHook([this] {
        QFile::remove(path_);
        QDir().mkpath(path_ + QStringLiteral("/kept"));
    });
    QString error;
    EXPECT_FALSE(SaveSceneFile(path_, NewScene(), error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Die Datei „scene.kelmora“ konnte nicht gespeichert werden: "))) << error.toStdString();
    EXPECT_TRUE(QDir(path_ + QStringLiteral("/kept")).exists());
}

} // namespace
