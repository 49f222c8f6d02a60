#include "platform/gui/Bitmap.h"

#include "platform/base/Saturate.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <tuple>

namespace {

using Int128 = __int128; // intermediate products of 33-bit line deltas need up to 67 bits

constexpr int32_t kDefaultPixelSize = 11;

// Fonts exist only under a QGuiApplication; without one Qt aborts on the first font access.
bool FontsAvailable()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QRgb ToRgb(TColor color) { return 0xFF000000u | (color & 0xFFFFFFu); }

Int128 CeilDiv(Int128 num, Int128 den) // den > 0
{
    const Int128 q = num / den;
    return q + ((num % den != 0 && num > 0) ? 1 : 0);
}

// Direct access to the rows of an RGB32 image; detaches it once per drawing call.
class TRaster {
public:
    explicit TRaster(QImage& image)
        : width_(image.width()), height_(image.height()), bits_(image.isNull() ? nullptr : reinterpret_cast<QRgb*>(image.bits())), stride_(image.isNull() ? 0 : image.bytesPerLine() / 4)
    {
    }

    int64_t Width() const { return width_; }
    int64_t Height() const { return height_; }
    bool Empty() const { return bits_ == nullptr || width_ <= 0 || height_ <= 0; }

    void Put(int64_t x, int64_t y, QRgb rgb) { bits_[y * stride_ + x] = rgb; }

    // Fills [x1, x2) x [y1, y2), clipped to the picture.
    void Fill(int64_t x1, int64_t y1, int64_t x2, int64_t y2, QRgb rgb)
    {
        x1 = std::max<int64_t>(x1, 0);
        y1 = std::max<int64_t>(y1, 0);
        x2 = std::min(x2, width_);
        y2 = std::min(y2, height_);
        if (Empty() || x1 >= x2 || y1 >= y2)
            return;
        // The first row pixel by pixel, the others as copies of it: the library's copy moves
        // whole vector registers, several times faster over a large picture.
        QRgb* first = bits_ + y1 * stride_ + x1;
        std::fill(first, first + (x2 - x1), rgb);
        const auto rowBytes = static_cast<size_t>(x2 - x1) * sizeof(QRgb);
        for (int64_t y = y1 + 1; y < y2; ++y)
            std::memcpy(bits_ + y * stride_ + x1, first, rowBytes);
    }

private:
    int64_t width_;
    int64_t height_;
    QRgb* bits_;
    int64_t stride_;
};

// Narrows the steps [lo, hi] of a line to those whose pixel lies in the picture, and gives the
// minor offset m and the error term of the first of them. False when none is left.
bool ClipSteps(int64_t u0, int64_t v0, int64_t du, int64_t dv, int64_t su, int64_t sv,
               int64_t uSize, int64_t vSize, int64_t& lo, int64_t& hi, int64_t& m, int64_t& err)
{
    // Steps whose u lies in [0, uSize).
    if (su > 0) {
        lo = std::max(lo, -u0);
        hi = std::min(hi, uSize - 1 - u0);
    } else {
        lo = std::max(lo, u0 - (uSize - 1));
        hi = std::min(hi, u0);
    }
    // Offsets whose v lies in [0, vSize); m is never negative.
    const int64_t mLo = std::max<int64_t>(sv > 0 ? -v0 : v0 - (vSize - 1), 0);
    const int64_t mHi = sv > 0 ? vSize - 1 - v0 : v0;
    if (lo > hi || mLo > mHi)
        return false;
    if (dv == 0) {
        if (mLo > 0)
            return false;
    } else {
        // m(i) >= mLo  <=>  i >= ceil((2*du*mLo - du) / (2*dv))
        // m(i) <= mHi  <=>  i <  ceil((2*du*(mHi+1) - du) / (2*dv))
        const Int128 twoDv = Int128(2) * dv;
        const Int128 first = CeilDiv(Int128(2) * du * mLo - du, twoDv);
        const Int128 last = CeilDiv(Int128(2) * du * (Int128(mHi) + 1) - du, twoDv) - 1;
        lo = static_cast<int64_t>(std::max<Int128>(lo, first));
        hi = static_cast<int64_t>(std::min<Int128>(hi, last));
        if (lo > hi)
            return false;
    }
    const Int128 start = Int128(2) * lo * dv + du;
    m = static_cast<int64_t>(start / (2 * du));
    err = static_cast<int64_t>(start % (2 * du));
    return true;
}

// Bresenham from (x0, y0) towards (x1, y1), the end pixel left out. Along the major axis u the
// line takes the steps i = 0 .. du-1; the minor offset of step i is
//     m(i) = floor((2*i*dv + du) / (2*du)),
// the ideal offset i*dv/du rounded half up. Only the steps whose pixel lies in the picture are
// visited: the range of i is clipped on both axes first, so a line of any length costs at most
// one picture width or height.
void RasterLine(TRaster& raster, int64_t x0, int64_t y0, int64_t x1, int64_t y1, QRgb rgb)
{
    if (raster.Empty())
        return;
    const int64_t dx = x1 - x0;
    const int64_t dy = y1 - y0;
    if (dx == 0 && dy == 0)
        return;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t u0 = xMajor ? x0 : y0;
    const int64_t v0 = xMajor ? y0 : x0;
    const int64_t du = std::llabs(xMajor ? dx : dy);
    const int64_t dv = std::llabs(xMajor ? dy : dx);
    const int64_t su = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int64_t sv = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int64_t uSize = xMajor ? raster.Width() : raster.Height();
    const int64_t vSize = xMajor ? raster.Height() : raster.Width();

    int64_t lo = 0;
    int64_t hi = du - 1;
    int64_t m = 0;
    int64_t err = du; // 2*i*dv + du - 2*du*m, kept in [0, 2*du)
    const bool inside = x0 >= 0 && y0 >= 0 && x1 >= 0 && y1 >= 0 && x0 < raster.Width() && x1 < raster.Width() && y0 < raster.Height() && y1 < raster.Height();
    if (!inside && !ClipSteps(u0, v0, du, dv, su, sv, uSize, vSize, lo, hi, m, err))
        return;
    const int64_t twoDu = 2 * du;
    for (int64_t i = lo; i <= hi; ++i) {
        const int64_t u = u0 + su * i;
        const int64_t v = v0 + sv * m;
        if (xMajor)
            raster.Put(u, v, rgb);
        else
            raster.Put(v, u, rgb);
        err += 2 * dv;
        if (err >= twoDu) {
            err -= twoDu;
            ++m;
        }
    }
}

// The box [left, right) x [top, bottom) between two corners given in any order.
struct TBox {
    int64_t left, top, right, bottom;
};

TBox BoxBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The columns [lo, hi) of one row of the ellipse inscribed in [left, right) x [top, bottom):
// the pixels whose centre lies inside or on it. Empty (lo >= hi) outside the box.
struct TSpan {
    int64_t lo = 0;
    int64_t hi = 0;
};

TSpan EllipseSpan(int64_t left, int64_t top, int64_t right, int64_t bottom, int64_t row)
{
    if (row < top || row >= bottom)
        return {};
    using L = long double;
    const L t = (L(2) * row + 1 - L(top + bottom)) / L(bottom - top); // -1 < t < 1
    const L half = L(right - left) / 2 * std::sqrt(1 - t * t);
    const L centre = L(left + right) / 2;
    return {static_cast<int64_t>(std::ceil(centre - half - 0.5L)),
            static_cast<int64_t>(std::floor(centre + half - 0.5L)) + 1};
}

} // namespace

bool EllipseCovers(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x, int32_t y)
{
    const auto [left, top, right, bottom] = BoxBetween(x1, y1, x2, y2);
    if (left == right || top == bottom)
        return false;
    const TSpan span = EllipseSpan(left, top, right, bottom, y);
    return span.lo <= x && x < span.hi;
}

// ---- TCanvas ----

TCanvas::TCanvas(TBitmap& owner) : owner_(owner) {}

void TCanvas::MoveTo(int32_t x, int32_t y) { penPos_ = QPoint(x, y); }

void TCanvas::LineTo(int32_t x, int32_t y)
{
    const QPoint from = penPos_;
    penPos_ = QPoint(x, y);
    TRaster raster(owner_.MutableImage());
    RasterLine(raster, from.x(), from.y(), x, y, ToRgb(Pen.Color));
}

QPoint TCanvas::PenPos() const { return penPos_; }

void TCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const auto [left, top, right, bottom] = BoxBetween(x1, y1, x2, y2);
    if (left == right || top == bottom)
        return;
    TRaster raster(owner_.MutableImage());
    const QRgb pen = ToRgb(Pen.Color);
    raster.Fill(left, top, right, top + 1, pen);
    if (bottom - top > 1)
        raster.Fill(left, bottom - 1, right, bottom, pen);
    raster.Fill(left, top + 1, left + 1, bottom - 1, pen);
    if (right - left > 1)
        raster.Fill(right - 1, top + 1, right, bottom - 1, pen);
    raster.Fill(left + 1, top + 1, right - 1, bottom - 1, ToRgb(Brush.Color));
}

void TCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const auto [left, top, right, bottom] = BoxBetween(x1, y1, x2, y2);
    if (left == right || top == bottom)
        return;
    TRaster raster(owner_.MutableImage());
    if (raster.Empty())
        return;
    const QRgb pen = ToRgb(Pen.Color);
    const QRgb brush = ToRgb(Brush.Color);
    // A pixel of a row is outline when it ends its row's span or has no neighbour above or
    // below inside the ellipse; the rest of the span is filled.
    const int64_t firstRow = std::max<int64_t>(top, 0);
    const int64_t endRow = std::min<int64_t>(bottom, raster.Height());
    TSpan above = EllipseSpan(left, top, right, bottom, firstRow - 1);
    TSpan here = EllipseSpan(left, top, right, bottom, firstRow);
    for (int64_t row = firstRow; row < endRow; ++row) {
        const TSpan below = EllipseSpan(left, top, right, bottom, row + 1);
        if (here.lo < here.hi) {
            const int64_t innerLo = std::max({here.lo + 1, above.lo, below.lo});
            const int64_t innerHi = std::min({here.hi - 1, above.hi, below.hi});
            if (innerLo < innerHi) {
                raster.Fill(here.lo, row, innerLo, row + 1, pen);
                raster.Fill(innerLo, row, innerHi, row + 1, brush);
                raster.Fill(innerHi, row, here.hi, row + 1, pen);
            } else {
                raster.Fill(here.lo, row, here.hi, row + 1, pen);
            }
        }
        above = here;
        here = below;
    }
}

TColor TCanvas::Pixels(int32_t x, int32_t y) const
{
    const QImage& image = owner_.Image();
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return clInvalid;
    return image.pixel(x, y) & 0xFFFFFFu;
}

void TCanvas::SetPixel(int32_t x, int32_t y, TColor color)
{
    TRaster raster(owner_.MutableImage());
    if (raster.Empty() || x < 0 || y < 0 || x >= raster.Width() || y >= raster.Height())
        return;
    raster.Put(x, y, ToRgb(color));
}

QFont TCanvas::LabelFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(kDefaultPixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

const QFontMetrics& TCanvas::Metrics() const
{
    if (!metrics_ || fontHeight_ != Font.Height) {
        QFont font = LabelFont();
        if (Font.Height != 0 && Font.Height != std::numeric_limits<int32_t>::min())
            font.setPixelSize(std::abs(Font.Height));
        font_ = font;
        metrics_.emplace(font);
        fontHeight_ = Font.Height;
        textWidths_.clear();
    }
    return *metrics_;
}

int32_t TCanvas::TextWidth(const QString& text) const
{
    if (!FontsAvailable())
        return 0;
    const QFontMetrics& metrics = Metrics();
    if (auto found = textWidths_.find(text); found != textWidths_.end())
        return found->second;
    constexpr size_t kMaxWidths = 512; // labels are few; this only bounds odd callers
    if (textWidths_.size() >= kMaxWidths)
        textWidths_.clear();
    return textWidths_.emplace(text, metrics.horizontalAdvance(text)).first->second;
}

int32_t TCanvas::TextHeight() const { return FontsAvailable() ? Metrics().height() : 0; }

bool TCanvas::TTextKey::operator<(const TTextKey& other) const
{
    return std::tie(fontHeight, font, brush, text) < std::tie(other.fontHeight, other.font, other.brush, other.text);
}

const QImage& TCanvas::TextCell(const QString& text) const
{
    if (!FontsAvailable()) {
        static const QImage none;
        return none;
    }
    const TTextKey key{text, Font.Height, Font.Color, Brush.Color};
    if (auto found = textCells_.find(key); found != textCells_.end())
        return found->second;
    constexpr size_t kMaxCells = 512; // labels are few; this only bounds odd callers
    if (textCells_.size() >= kMaxCells)
        textCells_.clear();

    const QFontMetrics& metrics = Metrics();
    QImage cell;
    const int width = metrics.horizontalAdvance(text);
    if (width > 0 && metrics.height() > 0) {
        cell = QImage(width, metrics.height(), QImage::Format_RGB32);
        cell.fill(ToRgb(Brush.Color));
        QPainter painter(&cell);
        painter.setFont(*font_);
        painter.setPen(QColor::fromRgb(ToRgb(Font.Color)));
        painter.drawText(QPoint(0, metrics.ascent()), text);
    }
    return textCells_.emplace(key, std::move(cell)).first->second;
}

void TCanvas::TextOut(int32_t x, int32_t y, const QString& text)
{
    const QImage& cell = TextCell(text);
    penPos_ = QPoint(Saturate32(int64_t(x) + cell.width()), y);
    Draw(x, y, cell);
}

void TCanvas::Draw(int32_t x, int32_t y, const QImage& image)
{
    TRaster raster(owner_.MutableImage());
    if (raster.Empty() || image.isNull())
        return;
    const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    // The part of the image that lies in the picture, copied row by row.
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t right = std::min<int64_t>(int64_t(x) + rgb.width(), raster.Width());
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t bottom = std::min<int64_t>(int64_t(y) + rgb.height(), raster.Height());
    for (int64_t row = top; row < bottom; ++row) {
        const QRgb* source = reinterpret_cast<const QRgb*>(rgb.constScanLine(int(row - y)));
        for (int64_t column = left; column < right; ++column)
            raster.Put(column, row, source[column - x]);
    }
}

// ---- TBitmap ----

TBitmap::TBitmap() : canvas_(*this) {}

TBitmap::~TBitmap() = default;

int32_t TBitmap::Width() const { return width_; }

int32_t TBitmap::Height() const { return height_; }

namespace {

// A white picture of the new size with the old content copied where it fits.
QImage Resized(const QImage& old, int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) // allocation failed: the picture stays empty and draws nothing
        return image;
    image.fill(ToRgb(clWhite));
    const int rows = std::min(height, old.height());
    const int columns = std::min(width, old.width());
    for (int y = 0; y < rows; ++y)
        std::memcpy(image.scanLine(y), old.constScanLine(y), size_t(columns) * sizeof(QRgb));
    return image;
}

} // namespace

void TBitmap::SetHeight(int32_t height)
{
    height = std::max(height, 0);
    if (height == height_)
        return;
    height_ = height;
    image_ = Resized(image_, width_, height_);
}

void TBitmap::SetWidth(int32_t width)
{
    width = std::max(width, 0);
    if (width == width_)
        return;
    width_ = width;
    image_ = Resized(image_, width_, height_);
}

TCanvas& TBitmap::Canvas() { return canvas_; }

const TCanvas& TBitmap::Canvas() const { return canvas_; }

const QImage& TBitmap::Image() const { return image_; }

QImage& TBitmap::MutableImage() { return image_; }
