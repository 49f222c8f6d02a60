/*
 * Compares two scenes field by field and supplies the data and files that such comparisons work
 * on. Floating-point values go through one bitwise helper, so a value that is merely close counts
 * as different, while counts, flags and layers use their own operators. The comparison stops at
 * the first difference and returns it as a message for the test's output. The folder class turns
 * names into paths inside its temporary directory, and those paths are of use only while the
 * object lives.
 */
#pragma once

// Helpers of the scene file tests: bit-exact comparison of scenes, a scene that no reading
// produces (to see that a refused read leaves its output alone), files in a fresh folder.

#include "scene/SceneData.h"
#include "scene/SceneFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// The 80 bits of an x87 extended value; the padding bytes of a long double carry nothing.
inline bool SameBits(Extended a, Extended b)
{
    // Unlike ==, this tells 0 from -0 and finds a NaN equal to itself when the bits match. It
    // relies on the value lying in the first 10 bytes, as on x86.
    return std::memcmp(&a, &b, 10) == 0;
}

// A field added to the scene must be added here by hand, or a difference in it goes unnoticed.
inline ::testing::AssertionResult SameScene(const TSceneData& a, const TSceneData& b)
{
    // Equal counts are settled first, since the loop indexes both lists with the same i.
    if (a.Poles.size() != b.Poles.size())
        return ::testing::AssertionFailure() << a.Poles.size() << " poles against " << b.Poles.size();
    for (size_t i = 0; i < a.Poles.size(); ++i) {
        const TScenePole& p = a.Poles[i];
        const TScenePole& q = b.Poles[i];
        if (!SameBits(p.X, q.X) || !SameBits(p.Y, q.Y) || !SameBits(p.Z, q.Z) || !SameBits(p.Charge, q.Charge))
            return ::testing::AssertionFailure() << "pole " << i << " differs: (" << p.X << ", " << p.Y << ", "
                                                 << p.Z << ", " << p.Charge << ") against (" << q.X << ", "
                                                 << q.Y << ", " << q.Z << ", " << q.Charge << ")";
    }
    if (a.Lines != b.Lines || a.ArraySize != b.ArraySize || a.Scale != b.Scale || !SameBits(a.Step, b.Step))
        return ::testing::AssertionFailure() << "settings differ";
    if (a.Vectors != b.Vectors || a.FieldLines != b.FieldLines || a.Equipotentials != b.Equipotentials
        || a.PotentialMap != b.PotentialMap || a.FieldStrengthMap != b.FieldStrengthMap
        || a.LinesByCharge != b.LinesByCharge)
        return ::testing::AssertionFailure() << "layers or options differ";
    if (a.TestCharges.size() != b.TestCharges.size())
        return ::testing::AssertionFailure() << a.TestCharges.size() << " test charges against " << b.TestCharges.size();
    for (size_t i = 0; i < a.TestCharges.size(); ++i) {
        const TTestCharge& p = a.TestCharges[i];
        const TTestCharge& q = b.TestCharges[i];
        if (!SameBits(p.X, q.X) || !SameBits(p.Y, q.Y) || !SameBits(p.Vx, q.Vx) || !SameBits(p.Vy, q.Vy)
            || !SameBits(p.Charge, q.Charge) || !SameBits(p.Mass, q.Mass) || !SameBits(p.T, q.T))
            return ::testing::AssertionFailure() << "test charge " << i << " differs: (" << p.X << ", " << p.Y << ", "
                                                 << p.Vx << ", " << p.Vy << ", " << p.Charge << ", " << p.Mass << ", "
                                                 << p.T << ") against (" << q.X << ", " << q.Y << ", " << q.Vx << ", "
                                                 << q.Vy << ", " << q.Charge << ", " << q.Mass << ", " << q.T << ")";
    }
    if (a.NullPoints != b.NullPoints)
        return ::testing::AssertionFailure() << "the field zeros' layer differs";
    // Order counts: the same points in another sequence are different.
    const auto samePoints = [](const std::vector<TToolPoint>& p, const std::vector<TToolPoint>& q) {
        if (p.size() != q.size())
            return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (!SameBits(p[i].X, q[i].X) || !SameBits(p[i].Y, q[i].Y))
                return false;
        return true;
    };
    const TMeasureTools& s = a.Tools;
    const TMeasureTools& t = b.Tools;
    if (!samePoints(s.Probes, t.Probes) || !samePoints(s.Levels, t.Levels) || s.Voltmeters.size() != t.Voltmeters.size())
        return ::testing::AssertionFailure() << "probes, levels or the number of voltmeters differ";
    for (size_t i = 0; i < s.Voltmeters.size(); ++i) {
        const TVoltmeter& v = s.Voltmeters[i];
        const TVoltmeter& w = t.Voltmeters[i];
        // Each voltmeter's two ends become a list of two points, so one with A and B swapped is
        // reported as different.
        if (!samePoints({v.A, v.B}, {w.A, w.B}) || !SameBits(v.Charge, w.Charge))
            return ::testing::AssertionFailure() << "voltmeter " << i << " differs";
    }
    return ::testing::AssertionSuccess();
}

// A scene unlike every default and every file of the tests.
inline TSceneData SentinelScene()
{
    TSceneData data;
    data.Poles = {{7, -7, 0.7L, -77}};
    data.Lines = 7;
    data.ArraySize = 77;
    data.Scale = 777;
    // 0.007 has no exact binary form, so a detour through double would change the low bits and
    // SameBits would show it.
    data.Step = 0.007L;
    data.Vectors = false;
    data.FieldLines = true;
    data.Equipotentials = true;
    data.LinesByCharge = true;
    // With an entry in each list, a read that clears or appends before it fails is caught by the
    // count alone.
    data.TestCharges = {{7, 7, -7, 7, 7e-7L, 7e-7L, 7}};
    data.NullPoints = true;
    data.Tools.Probes = {{7, 7}};
    data.Tools.Voltmeters = {{{-7, 0}, {7, 0}, 7e-7L}};
    data.Tools.Levels = {{0.7L, 0.7L}};
    return data;
}

inline QByteArray Bytes(const std::string& text)
{
    // The explicit size keeps zero bytes inside the text, where a plain C string would end at the
    // first one.
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// A fresh folder per fixture, removed with it.
class SceneFolder {
public:
    QString Path(const QString& name) const { return dir_.filePath(name); }

    // The checks do not abort, so the path comes back even after a failed write, with the failure
    // recorded. Truncate replaces an earlier file of that name, and the local QFile closes on
    // return, so the bytes are flushed before the caller opens the path.
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = Path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    // Takes a full path, as Write returns it, not a bare name. If the file does not open, the
    // failure is recorded and the result is empty.
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

private:
    QTemporaryDir dir_;
};
