#include "webview/EnginePlugin.h"

#include "webview/EngineView.h"

#include <QLoggingCategory>
#include <QQuickWindow>

namespace {

QLoggingCategory::CategoryFilter g_passOnCategories = nullptr;

void withoutStartReport(QLoggingCategory* category)
{
    if (g_passOnCategories)
        g_passOnCategories(category);
    if (qstrcmp(category->categoryName(), "qt.webenginecontext") == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}

} // namespace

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
    // The engine's report of its start reads the shared OpenGL context without asking whether
    // there is one, and there is none: the report is kept off.
    static const bool reportOff = [] {
        g_passOnCategories = QLoggingCategory::installFilter(withoutStartReport);
        return true;
    }();
    Q_UNUSED(reportOff);
    return new EngineView(parent);
}
