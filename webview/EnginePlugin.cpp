#include "webview/EnginePlugin.h"

#include "webview/EngineView.h"

#include <QQuickWindow>

DocumentView* EnginePlugin::create(QWidget* parent)
{
    // The engine draws its pages into memory, and the view shows them as pictures (Qt Quick's
    // software renderer), not with OpenGL. Drawn with OpenGL, the view would first need the
    // OpenGL driver loaded and a context shared with the toolkit's, a good part of the whole
    // start; and added to a window already on the screen, it would make the toolkit create that
    // window anew, which flickers. So the view is made after the lectures screen has appeared.
    // The documents are pages of text and pictures: nothing in them needs the graphics card.
    if (QQuickWindow::graphicsApi() != QSGRendererInterface::Software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return new EngineView(parent);
}
