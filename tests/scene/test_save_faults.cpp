// Saves that fail as on a full disk: the old file stays byte for byte, nothing is left beside
// it, and the message says why in German, for scenes of 1, 280 and 10000 poles.

#include "scene/SceneFile.h"

#include "scene_file_fixture.h"
#include "support/full_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <sys/stat.h>
#include <utime.h>

namespace {

const QString FullDisk = QStringLiteral("Kein freier Speicherplatz auf dem Gerät.");

TSceneData PoleRow(int count)
{
    TSceneData data;
    for (int i = 0; i < count; ++i)
        data.Poles.push_back({i * 0.1L, -i / 3.0L, 0, i % 2 ? 1.0L : -1.0L});
    return data;
}

TSceneData OldScene()
{
    TSceneData data;
    data.Poles = {{1, 1, 0, 1}, {-2, 1, 0, -1}};
    return data;
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

constexpr int kSizes[] = {1, 280, 10000};

TEST(SaveFaults, OnAFullDiskASaveFailsAndTheOldFileStays)
{
    for (const int poles : kSizes)
        for (const off_t leave : {off_t(0), off_t(64 * 1024)}) {
            SCOPED_TRACE(std::to_string(poles) + " poles, " + std::to_string(leave) + " bytes free");
            TSmallDisk disk;
            if (!disk.Mounted())
                GTEST_SKIP() << "no tmpfs can be mounted here";
            const QString path = disk.Path(QStringLiteral("szene.kelmora"));
            QString error;
            ASSERT_TRUE(SaveSceneFile(path, OldScene(), error)) << error.toStdString();
            const QByteArray old = Read(path);
            disk.Fill(leave);
            const QStringList before = disk.Files();

            QByteArray bytes;
            QString reason;
            ASSERT_TRUE(WriteSceneBytes(PoleRow(poles), bytes, reason));
            const bool fits = bytes.size() < leave;
            EXPECT_EQ(SaveSceneFile(path, PoleRow(poles), error), fits) << error.toStdString();
            EXPECT_EQ(disk.Files(), before) << "nothing left beside the file";
            if (fits) {
                EXPECT_EQ(Read(path), bytes);
                continue;
            }
            EXPECT_EQ(error, QStringLiteral("Die Datei „szene.kelmora“ konnte nicht gespeichert werden: ") + FullDisk);
            EXPECT_EQ(Read(path), old);
            // The same for a new name: no file of 0 bytes.
            EXPECT_FALSE(SaveSceneFile(disk.Path(QStringLiteral("neu.kelmora")), PoleRow(poles), error));
            EXPECT_TRUE(error.endsWith(FullDisk)) << error.toStdString();
            EXPECT_EQ(disk.Files(), before);
        }
}

// The seam under the file layer: each call of each step fails in turn, with ENOSPC and with
// EDQUOT (the same message), and with another error that is told as itself.
TEST(SaveFaults, EveryFailingCallOfEveryStepKeepsTheOldFile)
{
    const SceneFolder folder;
    const QString path = folder.Path(QStringLiteral("szene.kelmora"));
    QString error;
    ASSERT_TRUE(SaveSceneFile(path, OldScene(), error));
    const QByteArray old = Read(path);
    const auto reset = [&] {
        QString ignored;
        ASSERT_TRUE(SaveSceneFile(path, OldScene(), ignored));
    };
    const struct {
        int error;
        const char* reason;
    } errors[] = {{ENOSPC, "Kein freier Speicherplatz auf dem Gerät."},
                  {EDQUOT, "Kein freier Speicherplatz auf dem Gerät."},
                  {EIO, "Ein- oder Ausgabefehler des Geräts."}};
    for (const int poles : kSizes)
        for (const auto& e : errors) {
            int runs = 0;
            ForEachFailingCall(
                reset, [&] { return SaveSceneFile(path, PoleRow(poles), error); }, e.error,
                [&](const char* step, int call, bool written) {
                    SCOPED_TRACE(std::to_string(poles) + " poles, " + step + " call "
                                 + std::to_string(call) + ", errno " + std::to_string(e.error));
                    ++runs;
                    EXPECT_FALSE(written);
                    EXPECT_EQ(error, QStringLiteral("Die Datei „szene.kelmora“ konnte nicht "
                                                    "gespeichert werden: ")
                                         + QString::fromUtf8(e.reason));
                    EXPECT_EQ(Read(path), old);
                    EXPECT_EQ(QDir(folder.Path(QString())).entryList(QDir::Files),
                              QStringList{QStringLiteral("szene.kelmora")});
                });
            // create, fsync, close and rename once each, and the writes of 64 KiB pieces.
            EXPECT_GE(runs, poles == 10000 ? 14 : 5) << poles;
        }
}

// Once the new file has its place, a failing sync of the folder does not undo the save.
TEST(SaveFaults, AFailedSyncOfTheFolderAfterTheRenameStillSaves)
{
    const SceneFolder folder;
    const QString path = folder.Path(QStringLiteral("szene.kelmora"));
    ClearFileFaults();
    SetFileFault(TFileStep::SyncFolder, 1, EIO);
    QString error;
    EXPECT_TRUE(SaveSceneFile(path, PoleRow(3), error)) << error.toStdString();
    ClearFileFaults();
    TSceneData data;
    ASSERT_TRUE(ReadSceneFile(path, data, error));
    EXPECT_TRUE(SameScene(data, PoleRow(3)));
}

// Temporaries that killed saves of the same file left, older than a minute, go with the next
// save; young ones (a save in progress), other files' and names the user may have given stay.
TEST(SaveFaults, ASaveRemovesOldTemporariesOfKilledSaves)
{
    const SceneFolder folder;
    const QString path = folder.Path(QStringLiteral("szene.kelmora"));
    const auto make = [&](const QString& name, int age) {
        const QString file = folder.Write(name, "{");
        const time_t then = time(nullptr) - age;
        const utimbuf times{then, then};
        utime(QFile::encodeName(file).constData(), &times);
    };
    make(QStringLiteral("szene.kelmora.a8Xk2Q"), 120);
    make(QStringLiteral("szene.kelmora.Zz0912"), 3600);
    make(QStringLiteral("szene.kelmora.b7Yq1R"), 10);    // young: maybe a save in progress
    make(QStringLiteral("szene.kelmora.backup"), 3600);  // six lower-case letters: the user's
    make(QStringLiteral("andere.kelmora.a8Xk2Q"), 3600); // another file's
    make(QStringLiteral("szene.kelmora.a8Xk2"), 3600);   // five characters
    QString error;
    ASSERT_TRUE(SaveSceneFile(path, OldScene(), error)) << error.toStdString();
    EXPECT_EQ(QDir(folder.Path(QString())).entryList(QDir::Files, QDir::Name),
              (QStringList{"andere.kelmora.a8Xk2Q", "szene.kelmora", "szene.kelmora.a8Xk2", "szene.kelmora.b7Yq1R",
                           "szene.kelmora.backup"}));
}

// A save keeps the old file's permissions and writes through a symbolic link.
TEST(SaveFaults, ASaveKeepsPermissionsAndFollowsALink)
{
    const SceneFolder folder;
    const QString path = folder.Path(QStringLiteral("szene.kelmora"));
    QString error;
    ASSERT_TRUE(SaveSceneFile(path, OldScene(), error));
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0640), 0);
    const QString link = folder.Path(QStringLiteral("verweis.kelmora"));
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(SaveSceneFile(link, PoleRow(4), error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    TSceneData data;
    ASSERT_TRUE(ReadSceneFile(path, data, error));
    EXPECT_TRUE(SameScene(data, PoleRow(4)));
}

} // namespace
