#include "scene/SceneFile.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The default picture, 635 x 440 pixels at 35 pixels a unit, shows about +-9 by +-6.
constexpr Extended VisibleX = 9;
constexpr Extended VisibleY = 6;

TSceneData ReadReady(const char* name)
{
    TSceneData data;
    QString error;
    EXPECT_TRUE(ReadSceneFile(QStringLiteral(":/scenes/") + QLatin1String(name), data, error)) << error.toStdString();
    return data;
}

int Positive(const TSceneData& data)
{
    int count = 0;
    for (const TScenePole& p : data.Poles)
        count += p.Charge > 0;
    return count;
}

TEST(ReadyScenes, AllAreThereAndReadWithTheirPolesInSight)
{
    QStringList names;
    for (const QString& path : ReadyScenePaths()) {
        SCOPED_TRACE(path.toStdString());
        names << QFileInfo(path).fileName();
        TSceneData data;
        QString error;
        ASSERT_TRUE(ReadSceneFile(path, data, error)) << error.toStdString();
        EXPECT_FALSE(data.Poles.empty());
        for (const TScenePole& p : data.Poles) {
            EXPECT_LT(std::fabs(p.X), VisibleX);
            EXPECT_LT(std::fabs(p.Y), VisibleY);
        }
        // A ready scene is drawn as the program draws a new one, with its field lines.
        EXPECT_EQ(data.Scale, 35);
        EXPECT_TRUE(data.FieldLines);
    }
    EXPECT_EQ(names,
              (QStringList{"example.kelmora", "like-charges.kelmora", "mirror-charge.kelmora", "plus2-minus1.kelmora",
                           "quadrupole.kelmora", "two-rows.kelmora"}));
}

TEST(ReadyScenes, HoldWhatTheirNamesSay)
{
    const TSceneData example = ReadReady("example.kelmora");
    ASSERT_EQ(example.Poles.size(), 2u);
    EXPECT_EQ((std::array{example.Poles[0].X, example.Poles[0].Y, example.Poles[0].Z, example.Poles[0].Charge}),
              (std::array<Extended, 4>{1, 1, 0, 1}));
    EXPECT_EQ((std::array{example.Poles[1].X, example.Poles[1].Y, example.Poles[1].Z, example.Poles[1].Charge}),
              (std::array<Extended, 4>{-2, 1, 0, -1}));

    const TSceneData like = ReadReady("like-charges.kelmora");
    ASSERT_EQ(like.Poles.size(), 2u);
    EXPECT_EQ(like.Poles[0].Charge, like.Poles[1].Charge);

    const TSceneData unequal = ReadReady("plus2-minus1.kelmora");
    ASSERT_EQ(unequal.Poles.size(), 2u);
    EXPECT_EQ(unequal.Poles[0].Charge, 2);
    EXPECT_EQ(unequal.Poles[1].Charge, -1);

    // Alternating charges at the corners of a square.
    const TSceneData quadrupole = ReadReady("quadrupole.kelmora");
    ASSERT_EQ(quadrupole.Poles.size(), 4u);
    for (const TScenePole& p : quadrupole.Poles)
        EXPECT_EQ(p.Charge, std::signbit(p.X) == std::signbit(p.Y) ? 1 : -1) << p.X << ", " << p.Y;

    // Five positive poles in a row above five negative ones.
    const TSceneData rows = ReadReady("two-rows.kelmora");
    ASSERT_EQ(rows.Poles.size(), 10u);
    EXPECT_EQ(Positive(rows), 5);
    for (const TScenePole& p : rows.Poles) {
        EXPECT_EQ(p.Y, rows.Poles[p.Charge > 0 ? 0 : 5].Y);
        EXPECT_EQ(p.Y > 0, p.Charge > 0);
    }

    // A charge above a conducting plane, seen edge-on as the x axis, and its mirror image
    // below it with the opposite charge: the plane is the level 0 of the potential.
    const TSceneData mirror = ReadReady("mirror-charge.kelmora");
    ASSERT_EQ(mirror.Poles.size(), 2u);
    const TScenePole& above = mirror.Poles[0];
    const TScenePole& below = mirror.Poles[1];
    EXPECT_GT(above.Y, 0);
    EXPECT_EQ(below.Y, -above.Y);
    EXPECT_EQ(below.X, above.X);
    EXPECT_EQ(below.Z, above.Z);
    EXPECT_EQ(below.Charge, -above.Charge);
    EXPECT_TRUE(mirror.Equipotentials);
}

} // namespace
