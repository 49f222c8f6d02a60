// The draft's raster for a HiDPI screen: each pixel the square of device pixels it covers, as
// Qt's nearest-neighbour scaling gives it, at whole ratios by a faster way of its own.

#include "plot/ScreenScaling.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// Every pixel of its own colour, so that a pixel taken from the wrong place shows.
QImage DistinctPixels(int width, int height)
{
    QImage raster(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            raster.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x * 13 + y * 17) % 256));
    return raster;
}

TEST(ScreenScalingTest, EachPixelBecomesTheSquareItCoversOnTheScreen)
{
    // Odd sizes, so that no row or column is left over unnoticed.
    const QImage raster = DistinctPixels(13, 7);
    for (const double ratio : {1.0, 2.0, 3.0, 1.5, 1.25}) {
        SCOPED_TRACE(::testing::Message() << "ratio " << ratio);
        const QImage screen = ScaledForScreen(raster, ratio);
        const QSize pixels(qRound(13 * ratio), qRound(7 * ratio));
        ASSERT_EQ(screen.size(), pixels);
        EXPECT_EQ(screen.devicePixelRatio(), ratio);
        EXPECT_EQ(screen.format(), raster.format());
        const QImage expected = raster.scaled(pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                ASSERT_EQ(screen.pixel(x, y), expected.pixel(x, y)) << "device pixel (" << x << ", " << y << ")";
    }
    // At a whole ratio the square of a pixel is that pixel, whatever Qt's scaling does.
    const QImage doubled = ScaledForScreen(raster, 2);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 26; ++x)
            ASSERT_EQ(doubled.pixel(x, y), raster.pixel(x / 2, y / 2)) << "device pixel (" << x << ", " << y << ")";
}

TEST(ScreenScalingTest, AnEmptyPictureGivesNone)
{
    EXPECT_TRUE(ScaledForScreen(QImage(), 2).isNull());
    EXPECT_TRUE(ScaledForScreen(DistinctPixels(3, 2), 0).isNull());
}

} // namespace
