#include "widgets/WebView.h"

#include "webview/host/DocumentView.h"
#include "webview/host/EngineLoader.h"
#include "widgets/DocumentSearch.h"
#include "widgets/DocumentZoom.h"
#include "widgets/Exception.h"
#include "widgets/FindBar.h"
#include "widgets/Printing.h"

#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

WebView::WebView(QWidget* parent)
    : QWidget(parent), m_loader(new EngineLoader(this)), m_pageArea(new QStackedLayout),
      m_zoom(new DocumentZoom(this)), m_printing(new DocumentPrinting(this))
{
    // The colour of the engine's empty page: the view looks the same before the engine is there.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    // The screen gives the view its place; what the view holds sets it no bounds.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(m_pageArea, 1);
    m_search = new DocumentSearch(this, column);
    connect(m_printing, &DocumentPrinting::finished, this, &WebView::printFinished);
    connect(m_printing, &DocumentPrinting::cancelled, this, &WebView::printCancelled);
    connect(m_loader, &EngineLoader::loaded, this, &WebView::createEngine);
}

WebView::~WebView()
{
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
    if (const QString refusal = EngineLoader::refusal(); !refusal.isEmpty())
        throw Exception(refusal);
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
    if (m_loader->isLoaded())
        QTimer::singleShot(0, this, &WebView::createEngine);
    else
        m_loader->load();
}

void WebView::createEngine()
{
    if (m_engine != Engine::Starting || m_document)
        return;
    QString error;
    m_document = m_loader->createView(this, error);
    if (!m_document) {
        fail(error);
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
    connect(m_document, &DocumentView::urlChanged, this, &WebView::urlChanged);
    connect(m_document, &DocumentView::rendererDied, this, &WebView::rendererDied);
    connect(m_document, &DocumentView::stuckPageEnded, this, &WebView::stuckPageEnded);
    connect(m_document, &DocumentView::contextMenuRequested, this, &WebView::contextMenuRequested);
    connect(m_document, &DocumentView::browserUnavailable, this, &WebView::browserUnavailable);
    connect(m_document, &DocumentView::plainTextReady, this, &WebView::plainTextReady);
    connect(m_document, &DocumentView::passageMissing, this, &WebView::passageMissing);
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
        m_loadingLater->setObjectName(u"loadingLineDelay"_s);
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

QList<QWidget*> WebView::focusStops() const
{
    QList<QWidget*> stops;
    if (hasDocument()) {
        // The widget the focus given to the engine's view ends in: the one that draws the page,
        // which the engine makes later than the view and may make anew.
        QWidget* page = m_document->widget();
        while (page->focusProxy())
            page = page->focusProxy();
        stops << page;
    }
    if (FindBar* bar = m_search->bar(); bar && bar->isVisible())
        stops << bar->focusOrder();
    return stops;
}
