#pragma once

// A fingerprint of a picture's shapes: FNV-1a over every field a target reads of every shape,
// in the order the shapes arrive, so that two pictures agree in it only when every pixel and
// every unrounded position agrees bit for bit.

#include "plot/PictureGeometry.h"

#include <QImage>

#include <cstddef>
#include <cstdint>

class TFnv {
public:
    void Add(const void* data, size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 1099511628211ull;
        }
    }
    template <typename T>
    void AddValue(T value)
    {
        Add(&value, sizeof value);
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

// Every shape with every field that a target reads, in arrival order.
class TShapeFingerprint : public TPictureSink {
public:
    explicit TShapeFingerprint(bool joins) : joins_(joins) {}
    uint64_t Value() const { return f_.Value(); }

    void Rect(const TPictureRect& r) override
    {
        f_.AddValue('R');
        for (const int32_t v : {r.X1, r.Y1, r.X2, r.Y2})
            f_.AddValue(v);
        f_.AddValue(r.Color);
    }
    void Line(const TPictureLine& line) override
    {
        f_.AddValue('L');
        f_.AddValue(line.Color);
        f_.AddValue(line.Width);
        f_.AddValue(static_cast<int>(line.Steps));
        f_.AddValue(line.Points.size());
        for (const TPicturePoint& p : line.Points) {
            f_.AddValue(p.px);
            f_.AddValue(p.py);
            f_.AddValue(p.x);
            f_.AddValue(p.y);
        }
    }
    void Disc(const TPictureDisc& d) override
    {
        f_.AddValue('D');
        for (const int32_t v : {d.X1, d.Y1, d.X2, d.Y2})
            f_.AddValue(v);
        for (const double v : {d.CentreX, d.CentreY, d.Radius, d.Width})
            f_.AddValue(v);
        f_.AddValue(d.Fill);
        f_.AddValue(d.Outline);
    }
    void Dot(const TPictureDot& d) override
    {
        f_.AddValue('P');
        f_.AddValue(d.X);
        f_.AddValue(d.Y);
        f_.AddValue(d.Color);
    }
    void Text(const TPictureText& t) override
    {
        f_.AddValue('T');
        for (const int32_t v : {t.X, t.Y, t.CellWidth, t.CellHeight})
            f_.AddValue(v);
        f_.Add(t.Text.constData(), static_cast<size_t>(t.Text.size()) * sizeof(QChar));
        f_.AddValue(t.Color);
        f_.AddValue(t.Background);
    }
    void Image(const TPictureImage& image) override
    {
        f_.AddValue('I');
        AddImage(f_, image.Image);
    }
    bool JoinsContours() const override { return joins_; }

    static void AddImage(TFnv& f, const QImage& image)
    {
        f.AddValue(image.width());
        f.AddValue(image.height());
        for (int y = 0; y < image.height(); ++y)
            f.Add(image.constScanLine(y), static_cast<size_t>(image.bytesPerLine()));
    }

private:
    bool joins_;
    TFnv f_;
};
