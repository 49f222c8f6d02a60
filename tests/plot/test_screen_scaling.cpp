// The draft's raster for a HiDPI screen: each pixel the square of device pixels it covers, as
// Qt's nearest-neighbour scaling gives it, at whole ratios by a way of its own into a picture
// handed out before once nobody holds it any more, and never into one still held.

#include "plot/ScreenScaling.h"

#include <gtest/gtest.h>

#include <QImage>

#include <utility>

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

TEST(ScreenScalingTest, AFrameNeverGoesIntoAPictureStillHeldOrOfAnotherShape)
{
    const QImage first = DistinctPixels(13, 7);
    QImage second = first;
    second.invertPixels();
    const QSize pixels = ScreenSize(first, 2);
    ASSERT_EQ(pixels, QSize(26, 14));
    TScreenBuffers buffers;
    EXPECT_TRUE(buffers.Free(pixels, first.format()).isNull()) << "none kept yet";

    // The window holds the first frame's picture: the second frame goes elsewhere.
    const QImage shown = ScaledForScreen(first, 2, buffers.Free(pixels, first.format()));
    buffers.Keep(shown);
    EXPECT_TRUE(buffers.Free(pixels, first.format()).isNull());
    const QImage next = ScaledForScreen(second, 2, buffers.Free(pixels, first.format()));
    buffers.Keep(next);
    EXPECT_NE(next.constBits(), shown.constBits());
    EXPECT_EQ(shown.pixel(0, 0), first.pixel(0, 0)) << "the picture shown stays as it is";
    EXPECT_EQ(next.pixel(0, 0), second.pixel(0, 0));

    // Free, but of another size or format.
    TScreenBuffers others;
    others.Keep(ScaledForScreen(first, 2));
    EXPECT_TRUE(others.Free(QSize(24, 14), first.format()).isNull());
    EXPECT_TRUE(others.Free(pixels, QImage::Format_ARGB32).isNull());
    EXPECT_FALSE(others.Free(pixels, first.format()).isNull());
}

TEST(ScreenScalingTest, TheMemoryOfAFreedPictureIsDrawnIntoAgain)
{
    const QImage raster = DistinctPixels(13, 7);
    TScreenBuffers buffers;
    QImage shown = ScaledForScreen(raster, 2);
    buffers.Keep(shown);
    const uchar* memory = shown.constBits();
    shown = QImage(); // the window lets go of it
    QImage buffer = buffers.Free(ScreenSize(raster, 2), raster.format());
    ASSERT_FALSE(buffer.isNull());
    buffer.fill(0); // whatever was there before
    const QImage again = ScaledForScreen(raster, 2, std::move(buffer));
    EXPECT_EQ(again.constBits(), memory);
    EXPECT_EQ(again.devicePixelRatio(), 2);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 26; ++x)
            ASSERT_EQ(again.pixel(x, y), raster.pixel(x / 2, y / 2)) << "device pixel (" << x << ", " << y << ")";
}

TEST(ScreenScalingTest, AnEmptyPictureGivesNone)
{
    EXPECT_TRUE(ScaledForScreen(QImage(), 2).isNull());
    EXPECT_TRUE(ScaledForScreen(DistinctPixels(3, 2), 0).isNull());
}

} // namespace
