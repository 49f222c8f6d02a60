#pragma once

// Layer platform/gui (library kelmora_gui): the bitmap and canvas with the exact drawing rules,
// and the number conversions, on Qt Gui. It includes only itself and platform/base.
// docs/architecture.md maps the layers.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>

// A colour as 0xRRGGBB.
using TColor = uint32_t;
enum : TColor {
    clBlack = 0x000000,
    clRed = 0xFF0000,
    clBlue = 0x0000FF,
    clGreen = 0x008000,
    clWhite = 0xFFFFFF,
    // What Pixels reports for a point outside the picture; never a colour of a pixel.
    clInvalid = 0xFFFFFFFF,
};

struct TPen {
    TColor Color = clBlack;
    int32_t Width = 1;
};

struct TBrush {
    TColor Color = clWhite;
};

struct TFont {
    TColor Color = clBlack;
    // The height as the platform reports it: negative for a size in points
    // (-11 for the default 8-point font at 96 dpi).
    int32_t Height = -11;
};

class TBitmap;

// True when TCanvas::Ellipse with these corners sets the pixel (x, y), outline or fill, in a
// picture large enough to hold it: what a click must hit to hit the ellipse as drawn.
bool EllipseCovers(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x, int32_t y);

// Draws into the image of its bitmap with our own raster; only text goes through QPainter.
// Conventions: LineTo leaves out its end pixel and leaves the pen there; Rectangle and Ellipse
// cover [x1, x2) x [y1, y2) (corners in either order); nothing is set outside the picture,
// whatever the coordinates. Lines are one pixel wide whatever Pen.Width holds.
// Text needs the fonts of a QGuiApplication; without one it draws nothing and is 0 wide, so
// a picture can be drawn (without its labels) in programs that have no GUI.
class TCanvas {
public:
    explicit TCanvas(TBitmap& owner);

    TPen Pen;
    TBrush Brush;
    TFont Font;

    void MoveTo(int32_t x, int32_t y);
    void LineTo(int32_t x, int32_t y);
    QPoint PenPos() const;
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The colour of one pixel; clInvalid outside the picture.
    TColor Pixels(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, TColor color);
    // Text with its top-left corner at (x, y), in the font colour on an opaque cell of the
    // brush colour; the pen is left at the right end of the text.
    void TextOut(int32_t x, int32_t y, const QString& text);
    int32_t TextWidth(const QString& text) const;
    // The height of the cell TextOut paints; 0 without fonts.
    int32_t TextHeight() const;

    // The face the labels are drawn in: Liberation Sans at 11 pixels (the size the default
    // Font.Height of -11 stands for), without antialiasing so text stays in pure colours.
    // Pixel-sized, so the picture does not depend on the screen's dpi.
    static QFont LabelFont();

private:
    // The font of Font.Height (|Height| pixels, 11 for 0) and its metrics, made on first use
    // and again only when Font.Height changes.
    const QFontMetrics& Metrics() const;

    // A text cell as TextOut paints it: the text in the font colour on the brush colour.
    // Cells are kept for the next TextOut of the same text, font and colours, since every
    // redraw writes the same few dozen labels and QPainter costs far more than a copy.
    struct TTextKey {
        QString text;
        int32_t fontHeight;
        TColor font;
        TColor brush;
        bool operator<(const TTextKey& other) const;
    };
    const QImage& TextCell(const QString& text) const;

    TBitmap& owner_;
    QPoint penPos_;
    mutable std::optional<QFont> font_;
    mutable std::optional<QFontMetrics> metrics_;
    mutable int32_t fontHeight_ = 0;
    mutable std::map<TTextKey, QImage> textCells_;
    // The widths of texts in the font of Metrics(), kept for the same reason.
    mutable std::map<QString, int32_t> textWidths_;
};

// An off-screen picture of Width x Height pixels (RGB32) with a canvas.
class TBitmap {
public:
    TBitmap();
    virtual ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int32_t Width() const;
    int32_t Height() const;
    // The setters keep the picture's content where it still fits and make new pixels white; a
    // negative size counts as 0. The picture starts white.
    virtual void SetHeight(int32_t height);
    virtual void SetWidth(int32_t width);

    TCanvas& Canvas();
    const TCanvas& Canvas() const;
    const QImage& Image() const;
    QImage& MutableImage();

private:
    QImage image_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    TCanvas canvas_;
};
