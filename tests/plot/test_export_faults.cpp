// Exports that fail as on a full disk: PNG, SVG and PDF each leave an existing file byte for
// byte, leave nothing beside it and say why in German.

#include "plot_fixture.h"

#include "plot/PictureExport.h"
#include "support/full_disk.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// Both tests build the expected message from this reason, so it must match the text for ENOSPC
// word for word.
const QString FullDisk = QStringLiteral("Kein freier Speicherplatz auf dem Gerät.");
// Each entry becomes the file's extension, the only thing that tells ExportPicture which format to
// write.
const char* const kFormats[] = {"png", "svg", "pdf"};

class ExportFaultsTest : public PlotTest {
protected:
    // The picture is plotted once here, before any disk is filled or call fails, so only the
    // export itself meets the fault.
    void SetUp() override
    {
        PlotTest::SetUp();
        ASSERT_GE(VecCalc->AddPol(1, 1, 0, 1), 0);
        ASSERT_GE(VecCalc->AddPol(-2, 1, 0, -1), 0);
        Koordinatensystem->PlotMode = PlotVectors | PlotFieldLines | PlotEquipotentials;
        Koordinatensystem->Plot(false);
    }

    // A file that cannot be opened yields a text unlike the old content, so a lost file fails the
    // comparison.
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    static void WriteOld(const QString& path)
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("das Bild von gestern");
    }
};

TEST_F(ExportFaultsTest, OnAFullDiskEveryFormatFailsAndTheOldFileStays)
{
    for (const char* format : kFormats) {
        SCOPED_TRACE(format);
        TSmallDisk disk;
        // The skip returns from the whole test, so the remaining formats are not tried either.
        if (!disk.Mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here";
        const QString path = disk.Path(QStringLiteral("bild.") + QLatin1String(format));
        // The old file has to be written before Fill takes the space.
        WriteOld(path);
        disk.Fill();
        // Listed after Fill, so that anything Fill itself leaves on the disk is not blamed on the
        // export.
        const QStringList before = disk.Files();
        QString error;
        EXPECT_FALSE(ExportPicture(plot(), path, QSize(), error));
        EXPECT_EQ(error, ExportFailureText(path, FullDisk));
        EXPECT_EQ(Read(path), "das Bild von gestern");
        EXPECT_EQ(disk.Files(), before) << "nothing left beside it";
        // With no earlier file under this name, a failed export must leave none at all.
        const QString fresh = disk.Path(QStringLiteral("neu.") + QLatin1String(format));
        EXPECT_FALSE(ExportPicture(plot(), fresh, QSize(), error));
        EXPECT_FALSE(QFile::exists(fresh)) << "no file of 0 bytes";
    }
}

TEST_F(ExportFaultsTest, EveryFailingCallOfEveryStepKeepsTheOldFile)
{
    const QTemporaryDir folder;
    for (const char* format : kFormats) {
        const QString path = folder.filePath(QStringLiteral("bild.") + QLatin1String(format));
        // The first lambda puts the old file back, the second exports and returns the outcome, the
        // last checks what remains.
        ForEachFailingCall([&] { WriteOld(path); },
                           [&] {
                               QString error;
                               const bool written = ExportPicture(plot(), path, QSize(), error);
                               if (!written) {
                                   EXPECT_EQ(error, ExportFailureText(path, FullDisk));
                               }
                               return written;
                           },
                           ENOSPC, [&](const char* step, int call, bool written) {
                               SCOPED_TRACE(std::string(format) + ": " + step + " call " + std::to_string(call));
                               EXPECT_FALSE(written);
                               EXPECT_EQ(Read(path), "das Bild von gestern");
                               EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()}); });
        // The listing above allows one file only: a bild.png left here would fail the svg round.
        QFile::remove(path);
    }
}

} // namespace
