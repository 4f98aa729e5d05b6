#include "webview/EngineView.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWebEnginePage>

#include <cstdio>
#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {

// Chromium refuses to start its sandbox for the superuser and the whole program would exit at
// the first page. For everyone else the sandbox stays on.
void prepareEngine()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
#if defined(Q_OS_UNIX)
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        std::fprintf(stderr, "%s: запуск от имени root, песочница движка веб-страниц отключена\n",
                     qUtf8Printable(QCoreApplication::applicationName()));
    }
#endif
}

constexpr int MaxRecoveries = 3;
constexpr int RecoveryDelayMs = 500;

} // namespace

EngineView::EngineView(QWidget* parent) : QWebEngineView(parent)
{
    setObjectName(QStringLiteral("EngineView"));
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (ok)
            m_recoveries = 0;
        if (m_loadFinished)
            m_loadFinished(ok);
    });
    connect(this, &QWebEngineView::renderProcessTerminated, this, &EngineView::renderProcessTerminated);
}

void EngineView::navigate(const QUrl& url)
{
    load(url);
}

void EngineView::warm()
{
    // Setting the page up starts the engine's browser side and makes the view's drawing widget,
    // so that the first document only waits for its renderer and the window, made after this,
    // need not be made anew for the engine. Stopping adds nothing to the history.
    page()->triggerAction(QWebEnginePage::Stop);
}

void EngineView::setLoadFinishedHandler(std::function<void(bool ok)> handler)
{
    m_loadFinished = std::move(handler);
}

void EngineView::renderProcessTerminated(QWebEnginePage::RenderProcessTerminationStatus status)
{
    if (status == QWebEnginePage::NormalTerminationStatus)
        return;
    // Bound recovery attempts so that a page that crashes its renderer every time does not
    // thrash forever, and reload later rather than inside the engine's own notification.
    if (m_recoveries >= MaxRecoveries)
        return;
    ++m_recoveries;
    QTimer::singleShot(RecoveryDelayMs, this, [this] { reload(); });
}

extern "C" Q_DECL_EXPORT WebViewBackend* ZooCreateWebView(QWidget* parent)
{
    prepareEngine();
    return new EngineView(parent);
}
