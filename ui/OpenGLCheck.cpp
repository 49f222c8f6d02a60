/*
 * Creates a throwaway offscreen surface and context and checks the version actually obtained,
 * releasing the context before both are destroyed.
 */
#include "ui/OpenGLCheck.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

bool OpenGLAvailable()
{
    QOffscreenSurface surface;
    surface.create();
    if (!surface.isValid())
        return false;
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface))
        return false;
    const bool enough = context.format().majorVersion() >= 2;
    context.doneCurrent();
    return enough;
}
