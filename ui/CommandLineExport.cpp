#include "ui/CommandLineExport.h"

#include "platform/base/ErrorReport.h"
#include "platform/gui/ErrorText.h"
#include "plot/PictureExport.h"
#include "plot/Plots.h"
#include "scene/Model.h"
#include "scene/Scene.h"
#include "scene/SceneFile.h"

#include <algorithm>
#include <exception>

namespace {

// While it lives, errors reported under the drawing are kept instead of shown.
class TKeptErrors {
public:
    TKeptErrors() : previous_(CurrentErrorReporter())
    {
        SetErrorReporter([this](std::exception_ptr error) {
            if (!first_)
                first_ = std::move(error);
        });
    }
    ~TKeptErrors() { SetErrorReporter(std::move(previous_)); }
    TKeptErrors(const TKeptErrors&) = delete;
    TKeptErrors& operator=(const TKeptErrors&) = delete;

    // The first error's text, read as UTF-8 as the error box does; empty when there was none.
    QString First() const
    {
        return first_ ? ErrorText(first_) : QString();
    }

private:
    TErrorReporter previous_;
    std::exception_ptr first_;
};

} // namespace

std::optional<QSize> ExportRegion(QSize image)
{
    const int64_t w = image.width();
    const int64_t h = image.height();
    if (w <= 0 || h <= 0)
        return std::nullopt;
    // In integers: the factor is w / 635 where w * 440 <= h * 635, else h / 440; the other
    // side is the image's divided by it, rounded up so that the picture covers the image.
    int64_t width = DefaultPictureWidth;
    int64_t height = DefaultPictureHeight;
    if (w * DefaultPictureHeight <= h * DefaultPictureWidth)
        height = (h * DefaultPictureWidth + w - 1) / w;
    else
        width = (w * DefaultPictureHeight + h - 1) / h;
    if (std::max(width, height) > MaxExportSide)
        return std::nullopt;
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

bool ExportScenePicture(const QString& sceneFile, const QString& pictureFile, QSize size, QString& error)
{
    TSceneData data;
    if (!sceneFile.isEmpty() && !ReadSceneFile(sceneFile, data, error))
        return false;
    Q_ASSERT(!ModelExists());
    const TKeptErrors kept;
    TScene scene;
    const std::optional<QSize> region = size.isValid() ? ExportRegion(size) : std::nullopt;
    const QSize picture = region.value_or(QSize(DefaultPictureWidth, DefaultPictureHeight));
    // As the main window makes its scene and then opens the file in it.
    scene.CreateModel(picture.height(), picture.width());
    scene.Load(data, QString());
    scene.WaitForPicture(-1);
    if (const QString failure = kept.First(); !failure.isEmpty()) {
        error = ExportFailureText(pictureFile, failure);
        return false;
    }
    return ExportPicture(*Koordinatensystem, pictureFile, size, error, region ? TSizeFit::Cover : TSizeFit::Fit);
}
