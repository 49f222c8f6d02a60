#include "ui/CommandLineExport.h"

#include "platform/base/ErrorReport.h"
#include "platform/gui/ErrorText.h"
#include "plot/PictureExport.h"
#include "plot/Plots.h"
#include "scene/Model.h"
#include "scene/Scene.h"
#include "scene/SceneFile.h"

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

bool ExportScenePicture(const QString& sceneFile, const QString& pictureFile, QSize size, QString& error)
{
    TSceneData data;
    if (!sceneFile.isEmpty() && !ReadSceneFile(sceneFile, data, error))
        return false;
    Q_ASSERT(!ModelExists());
    const TKeptErrors kept;
    TScene scene;
    // As the main window makes its scene and then opens the file in it.
    scene.CreateModel(DefaultPictureHeight, DefaultPictureWidth);
    scene.Load(data, QString());
    if (const QString failure = kept.First(); !failure.isEmpty()) {
        error = ExportFailureText(pictureFile, failure);
        return false;
    }
    return ExportPicture(*Koordinatensystem, pictureFile, size, error);
}
