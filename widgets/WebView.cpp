#include "widgets/WebView.h"

#include "webview/host/DocumentView.h"
#include "webview/host/EngineModule.h"
#include "webview/host/EngineSandbox.h"
#include "widgets/DocumentSearch.h"
#include "widgets/DocumentZoom.h"
#include "widgets/Exception.h"
#include "widgets/Printing.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QStackedLayout>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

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

WebView::WebView(QWidget* parent)
    : QWidget(parent), m_pageArea(new QStackedLayout), m_zoom(new DocumentZoom(this)),
      m_printing(new DocumentPrinting(this))
{
    // The colour of the engine's empty page: the view looks the same before the engine is there.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(m_pageArea, 1);
    m_search = new DocumentSearch(this, column);
    connect(m_printing, &DocumentPrinting::finished, this, &WebView::printFinished);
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
    if (m_document) {
        disconnect(m_document, nullptr, this, nullptr);
        delete std::exchange(m_document, nullptr);
    }
}

void WebView::setDocumentFolder(const QString& folder)
{
    setDocumentFolder(folder.isEmpty() ? QUrl() : QUrl::fromLocalFile(folder));
}

void WebView::setDocumentFolder(const QUrl& folder)
{
    m_folder = folder;
    if (m_document)
        m_document->setDocumentFolder(folder);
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
    if (m_engine != Engine::Starting || m_document)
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
        m_document = factory->create(this);
        if (!m_document)
            throw Exception(u"Не удалось запустить просмотр лекций"_s);
    } catch (const Exception& error) {
        fail(error.message());
        return;
    }
    connectView();
    m_document->setDocumentFolder(m_folder);
    m_zoom->setView(m_document);
    QWidget* view = m_document->widget();
    // The focus, asked of the view, goes to the page.
    setFocusProxy(view);
    m_pageArea->addWidget(view);
    m_pageArea->setCurrentWidget(view);
    // Over the engine's widget, which came after it.
    if (m_loadingLine && m_loadingLine->isVisible())
        m_loadingLine->raise();
    // A document asked for meanwhile is opened at once; without one, the page is set up ahead of
    // the first document, in a step of its own.
    if (m_pending.isEmpty())
        QTimer::singleShot(0, this, &WebView::finishStart);
    else
        finishStart();
}

void WebView::connectView()
{
    connect(m_document, &DocumentView::loadEnded, this, &WebView::reportLoadEnded);
    connect(m_document, &DocumentView::titleChanged, this, &WebView::titleChanged);
    connect(m_document, &DocumentView::rendererDied, this, &WebView::rendererDied);
    connect(m_document, &DocumentView::stuckPageEnded, this, &WebView::stuckPageEnded);
    connect(m_document, &DocumentView::contextMenuRequested, this, &WebView::contextMenuRequested);
    connect(m_document, &DocumentView::browserUnavailable, this, &WebView::browserUnavailable);
    connect(m_document, &DocumentView::plainTextReady, this, &WebView::plainTextReady);
}

void WebView::reportLoadEnded(bool ok)
{
    loadingEnds();
    // A new document: the search goes on in it.
    if (ok)
        m_search->documentLoaded();
    emit loadFinished(ok);
}

void WebView::requestPlainText()
{
    if (hasEngine())
        m_document->plainText();
}

void WebView::finishStart()
{
    if (m_pending.isEmpty())
        m_document->warm();
    m_engine = Engine::Ready;
    m_search->setView(m_document);
    m_printing->setView(m_document);
    if (!m_pending.isEmpty())
        m_document->navigate(std::exchange(m_pending, {}));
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
        m_document->navigate(url);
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
    m_document->goBack();
}

void WebView::goForward()
{
    if (!canGoForward())
        return;
    loadingBegins();
    m_document->goForward();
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
    return hasEngine() && m_document->canGoBack();
}

bool WebView::canGoForward() const
{
    return hasEngine() && m_document->canGoForward();
}

bool WebView::hasDocument() const
{
    if (!hasEngine())
        return false;
    const QUrl shown = m_document->url();
    return !shown.isEmpty() && shown != QUrl(u"about:blank"_s);
}

QString WebView::title() const
{
    return hasEngine() ? m_document->title() : QString();
}

void WebView::print()
{
    if (hasDocument())
        m_printing->print(window());
}

bool WebView::hasSelection() const
{
    return hasEngine() && m_document->hasSelection();
}

void WebView::copy()
{
    if (hasSelection())
        m_document->copy();
}

void WebView::selectAll()
{
    if (hasDocument())
        m_document->selectAll();
}
