#include "widgets/WebView.h"

#include "webview/host/EngineModule.h"
#include "webview/host/EngineSandbox.h"
#include "widgets/Exception.h"
#include "widgets/FindBar.h"
#include "widgets/Printing.h"
#include "widgets/Zoom.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The engine's library, loaded after the application object, warns that the toolkit and the
// engine were not set up to share OpenGL, and the engine's start that it found no OpenGL to draw
// with. The views draw without OpenGL on purpose (see the module): these warnings are not passed
// on while the engine starts.
QtMessageHandler g_passOn = nullptr;
int g_starting = 0;

void withoutOpenGLWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!text.contains(u"AA_ShareOpenGLContexts"_s) && !text.contains(u"No suitable graphics backend"_s))
        g_passOn(type, context, text);
}

void quietStartBegins()
{
    if (g_starting++ == 0)
        g_passOn = qInstallMessageHandler(withoutOpenGLWarnings);
}

void quietStartEnds()
{
    if (--g_starting == 0)
        qInstallMessageHandler(g_passOn);
}

} // namespace

WebView::WebView(QWidget* parent) : QWidget(parent)
{
    // The colour of the engine's empty page: the view looks the same before the engine is there.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
}

WebView::~WebView()
{
    // The module is being loaded: the engine's code is not left half loaded behind.
    if (m_moduleLoader) {
        m_moduleLoader->wait();
        delete m_moduleLoader;
        quietStartEnds();
    }
    // The engine goes first, while the rest of the view is still there; what it still reports
    // as it goes is not passed on.
    if (m_backend) {
        QWidget* engine = std::exchange(m_backend, nullptr)->widget();
        disconnect(engine, nullptr, this, nullptr);
        delete engine;
    }
}

void WebView::setDocumentFolder(const QString& folder)
{
    setDocumentFolder(folder.isEmpty() ? QUrl() : QUrl::fromLocalFile(folder));
}

void WebView::setDocumentFolder(const QUrl& folder)
{
    m_folder = folder;
    if (m_backend)
        m_backend->setDocumentFolder(folder);
}

void WebView::checkEngine()
{
    // Where the engine cannot make its sandbox it ends the whole process at its first page: the
    // student is told why instead.
    if (EngineSandbox::decision() == EngineSandbox::Decision::Impossible ||
        (EngineSandbox::isOn() && !EngineSandbox::canCreateNamespaces()))
        throw Exception(EngineSandbox::refusal());
    if (EngineModule module; !module.exists())
        throw Exception(module.errorString());
}

void WebView::loadModule()
{
    if (m_moduleLoader || m_moduleLoaded)
        return;
    // Loading the engine's libraries is most of the wait that is not the engine's own start, and
    // it needs no event loop: it is done on a thread of its own while the student goes on.
    quietStartBegins();
    m_moduleLoader = QThread::create([] { EngineModule().load(); });
    connect(m_moduleLoader, &QThread::finished, this, [this] {
        delete std::exchange(m_moduleLoader, nullptr);
        quietStartEnds();
        m_moduleLoaded = true;
        if (m_engine == Engine::Starting)
            createEngine();
    });
    m_moduleLoader->start();
}

void WebView::startEngine()
{
    if (m_engine == Engine::Starting || m_engine == Engine::Ready)
        return;
    m_engine = Engine::Starting;
    try {
        checkEngine();
    } catch (const Exception& refused) {
        // Reported from the event loop, as every other outcome of the start.
        QTimer::singleShot(0, this, [this, message = refused.message()] { fail(message); });
        return;
    }
    if (m_moduleLoaded)
        QTimer::singleShot(0, this, &WebView::createEngine);
    else
        loadModule();
}

void WebView::createEngine()
{
    if (m_engine != Engine::Starting || m_backend)
        return;
    // The engine's own start may still have something to say about OpenGL.
    quietStartBegins();
    const auto quietEnds = qScopeGuard(quietStartEnds);
    try {
        // Loaded already, or refused; here its errors are read and its factory found.
        EngineModule module;
        if (!module.load())
            throw Exception(module.errorString());
        WebViewFactory* factory = module.factory();
        if (!factory)
            throw Exception(module.errorString());
        // The engine's own start: one step, the longest, which the engine does not divide.
        m_backend = factory->create(this);
        if (!m_backend || !connectBackend())
            throw Exception(u"Не удалось запустить просмотр лекций"_s);
    } catch (const Exception& error) {
        if (m_backend)
            delete std::exchange(m_backend, nullptr)->widget();
        fail(error.message());
        return;
    }
    m_backend->setDocumentFolder(m_folder);
    m_backend->setZoomFactor(m_zoom / 100.0);
    QWidget* view = m_backend->widget();
    // The focus, asked of the view, goes to the page.
    setFocusProxy(view);
    arrange();
    view->show();
    // A document asked for meanwhile is opened at once; without one, the page is set up ahead of
    // the first document, in a step of its own.
    if (m_pending.isEmpty())
        QTimer::singleShot(0, this, &WebView::finishStart);
    else
        finishStart();
}

bool WebView::connectBackend()
{
    // The view's signals are declared by the module's class (see WebViewBackend).
    const QWidget* engine = m_backend->widget();
    const std::pair<const char*, const char*> routes[] = {
        {"loadEnded(bool)", "reportLoadEnded(bool)"},
        {"titleChanged(QString)", "titleChanged(QString)"},
        {"rendererDied()", "rendererDied()"},
        {"stuckPageEnded(QString,bool)", "stuckPageEnded(QString,bool)"},
        {"contextMenuRequested(QPoint)", "showContextMenu(QPoint)"},
        {"zoomRequested(int)", "zoomBy(int)"},
        {"browserUnavailable(QUrl)", "browserUnavailable(QUrl)"},
        {"plainTextReady(QString,QString)", "plainTextReady(QString,QString)"},
        {"found(QString,int,int)", "showFound(QString,int,int)"},
        {"printed(bool,QString)", "printFinished(bool,QString)"},
    };
    return std::all_of(std::begin(routes), std::end(routes), [&](const auto& route) {
        return EngineModule::connect(engine, route.first, this, route.second);
    });
}

void WebView::reportLoadEnded(bool ok)
{
    loadingEnds();
    // A new document: the search goes on in it.
    if (ok && m_findBar && m_findBar->isVisible() && !m_findBar->text().isEmpty())
        search(m_findBar->text(), false);
    emit loadFinished(ok);
}

void WebView::zoomBy(int steps)
{
    setZoom(Zoom::stepped(m_zoom, steps));
}

void WebView::showFound(const QString& text, int current, int count)
{
    // A later word has been asked for meanwhile: this answer is not the one shown.
    if (!m_findBar || m_findBar->text() != text)
        return;
    m_findBar->showResult(current, count);
    emit found(current, count);
}

void WebView::requestPlainText()
{
    if (hasEngine())
        m_backend->plainText();
}

void WebView::finishStart()
{
    if (m_pending.isEmpty())
        m_backend->warm();
    m_engine = Engine::Ready;
    if (!m_pending.isEmpty())
        m_backend->navigate(std::exchange(m_pending, {}));
    useRussianQtTexts();
    emit engineReady();
}

void WebView::fail(const QString& message)
{
    loadingEnds();
    m_engine = Engine::Failed;
    m_pending.clear();
    emit engineFailed(message);
}

void WebView::navigate(const QString& path)
{
    navigate(QUrl::fromLocalFile(path));
}

void WebView::navigate(const QUrl& url)
{
    loadingBegins();
    if (hasEngine()) {
        m_backend->navigate(url);
        return;
    }
    // Only the last one: the student sees one document, the one he asked for last.
    m_pending = url;
    startEngine();
}

void WebView::goBack()
{
    if (!canGoBack())
        return;
    loadingBegins();
    m_backend->goBack();
}

void WebView::goForward()
{
    if (!canGoForward())
        return;
    loadingBegins();
    m_backend->goForward();
}

void WebView::loadingBegins()
{
    if (!m_loadingLater) {
        m_loadingLater = new QTimer(this);
        m_loadingLater->setSingleShot(true);
        // Long enough for a lecture that opens at once not to flicker the line.
        m_loadingLater->setInterval(600);
        connect(m_loadingLater, &QTimer::timeout, this, &WebView::showLoadingLine);
    }
    m_loadingLater->start();
}

void WebView::loadingEnds()
{
    if (m_loadingLater)
        m_loadingLater->stop();
    if (m_loadingLine)
        m_loadingLine->hide();
}

void WebView::showLoadingLine()
{
    if (!m_loadingLine) {
        m_loadingLine = new QLabel(u"Документ загружается…"_s, this);
        m_loadingLine->setObjectName(u"loadingLine"_s);
        m_loadingLine->setAccessibleName(m_loadingLine->text());
        m_loadingLine->setFrameShape(QFrame::Box);
        m_loadingLine->setMargin(4);
        m_loadingLine->setAutoFillBackground(true);
        m_loadingLine->setBackgroundRole(QPalette::ToolTipBase);
        m_loadingLine->setForegroundRole(QPalette::ToolTipText);
    }
    m_loadingLine->adjustSize();
    m_loadingLine->move(8, 8);
    m_loadingLine->show();
    m_loadingLine->raise();
}

bool WebView::canGoBack() const
{
    return hasEngine() && m_backend->canGoBack();
}

bool WebView::canGoForward() const
{
    return hasEngine() && m_backend->canGoForward();
}

void WebView::showFindBar()
{
    if (!m_findBar) {
        useRussianQtTexts();
        m_findBar = new FindBar(this);
        connect(m_findBar, &FindBar::findRequested, this, &WebView::search);
        connect(m_findBar, &FindBar::closeRequested, this, &WebView::closeFindBar);
    }
    m_findBar->show();
    arrange();
    m_findBar->activate();
}

void WebView::closeFindBar()
{
    if (!m_findBar || m_findBar->isHidden())
        return;
    const bool hadFocus = m_findBar->isAncestorOf(focusWidget());
    m_findBar->hide();
    arrange();
    // The marks go with the bar; the word stays for F3.
    if (hasEngine())
        m_backend->clearFind();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
}

void WebView::findNext()
{
    find(false);
}

void WebView::findPrevious()
{
    find(true);
}

void WebView::find(bool backward)
{
    if (!m_findBar || m_findBar->text().isEmpty()) {
        showFindBar();
        return;
    }
    if (m_findBar->isHidden()) {
        m_findBar->show();
        arrange();
    }
    search(m_findBar->text(), backward);
}

void WebView::search(const QString& text, bool backward)
{
    if (!hasEngine()) {
        m_findBar->showResult(0, 0);
        return;
    }
    m_backend->find(text, backward);
}

void WebView::setZoom(int percent)
{
    percent = std::clamp(percent, Zoom::Smallest, Zoom::Largest);
    if (percent == m_zoom)
        return;
    m_zoom = percent;
    if (m_backend)
        m_backend->setZoomFactor(m_zoom / 100.0);
    emit zoomChanged(m_zoom);
}

void WebView::zoomIn()
{
    setZoom(Zoom::larger(m_zoom));
}

void WebView::zoomOut()
{
    setZoom(Zoom::smaller(m_zoom));
}

void WebView::resetZoom()
{
    setZoom(Zoom::Normal);
}

bool WebView::hasDocument() const
{
    if (!hasEngine())
        return false;
    const QUrl shown = m_backend->url();
    return !shown.isEmpty() && shown != QUrl(u"about:blank"_s);
}

void WebView::print()
{
    if (!hasDocument())
        return;
    m_backend->printWithDialog();
}

bool WebView::hasSelection() const
{
    return hasEngine() && m_backend->hasSelection();
}

void WebView::copy()
{
    if (hasSelection())
        m_backend->copy();
}

void WebView::selectAll()
{
    if (hasDocument())
        m_backend->selectAll();
}

void WebView::showContextMenu(const QPoint& globalPosition)
{
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(u"viewMenu"_s);
    m_menu->setAccessibleName(u"Действия с лекцией"_s);
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [this](const QString& text, const QKeySequence& keys, bool enabled, auto handler) {
        QAction* action = m_menu->addAction(text, this, handler);
        action->setShortcut(keys);
        action->setEnabled(enabled);
        return action;
    };
    add(u"Назад"_s, QKeySequence(Qt::ALT | Qt::Key_Left), canGoBack(), &WebView::goBack);
    add(u"Вперёд"_s, QKeySequence(Qt::ALT | Qt::Key_Right), canGoForward(), &WebView::goForward);
    m_menu->addSeparator();
    add(u"Копировать"_s, QKeySequence::Copy, hasSelection(), &WebView::copy);
    add(u"Выделить всё"_s, QKeySequence::SelectAll, hasDocument(), &WebView::selectAll);
    m_menu->addSeparator();
    add(u"Найти в лекции…"_s, QKeySequence::Find, hasDocument(), &WebView::showFindBar);
    add(u"Печать…"_s, QKeySequence::Print, hasDocument(), &WebView::print);
    // Not modal: the student goes on with the keyboard or the mouse, and the menu goes away.
    m_menu->popup(globalPosition);
}

void WebView::arrange()
{
    QRect area = rect();
    if (m_findBar && !m_findBar->isHidden()) {
        const int height = m_findBar->sizeHint().height();
        m_findBar->setGeometry(0, area.height() - height, area.width(), height);
        area.setHeight(area.height() - height);
    }
    if (m_backend)
        m_backend->widget()->setGeometry(area);
    // Over the engine's widget, which may come after it.
    if (m_loadingLine && m_loadingLine->isVisible())
        m_loadingLine->raise();
}

void WebView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}
