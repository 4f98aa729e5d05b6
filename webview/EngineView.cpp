#include "webview/EngineView.h"

#include "webview/CoursePage.h"
#include "webview/PageInputFilter.h"
#include "webview/Printout.h"
#include "webview/RendererRecovery.h"
#include "webview/StuckPageGuard.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPrinter>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFindTextResult>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// The engine's code for a load that was stopped or refused, which is no failure to report.
constexpr int AbortedError = -3;
// What the student is told a page is called: its title, or its file's name while it has none.
QString pageName(const QString& title, const QUrl& url)
{
    const QString name = title.trimmed();
    return name.isEmpty() ? CourseRules::fileName(url) : name;
}

} // namespace

EngineView::EngineView(QWidget* parent)
    : DocumentView(parent), m_view(new QWebEngineView(parent)), m_page(new CoursePage(m_view)),
      m_stuckPageGuard(new StuckPageGuard(m_page, this)), m_recovery(new RendererRecovery(this))
{
    m_view->setObjectName(u"EngineView"_s);
    connect(new PageInputFilter(m_view, this), &PageInputFilter::zoomRequested, this,
            &DocumentView::zoomRequested);
    m_view->setPage(m_page);
    // A file or link dropped on the view would replace the lecture.
    m_view->setAcceptDrops(false);
    // The engine's own menu offers to save pages, view their source, open links in new windows:
    // the program puts up its own.
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { emit contextMenuRequested(m_view->mapToGlobal(position)); });
    connect(m_view, &QWebEngineView::titleChanged, this, &DocumentView::titleChanged);
    connect(m_view, &QWebEngineView::urlChanged, this, &DocumentView::urlChanged);
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        // Whatever came of the step, it no longer waits on a page. (The engine tells why a load
        // failed only after this.)
        const bool stepEnded = std::exchange(m_stepPending, false);
        if (stepEnded)
            m_stuckPageGuard->stop();
        m_recovery->loadEnded(stepEnded, ok);
        m_loading.clear();
        emit loadEnded(ok);
    });
    connect(this, &DocumentView::loadEnded, this, &EngineView::lookForAskedPassage);
    // A refused document is a load that failed, as one the engine could not open.
    connect(m_page, &CoursePage::documentRefused, this, [this] { emit loadEnded(false); });
    connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && info.errorCode() != AbortedError)
            loadFailed(info.url(), info.errorCode());
    });
    connect(m_view, &QWebEngineView::renderProcessTerminated, this, &EngineView::rendererTerminated);
    connect(m_recovery, &RendererRecovery::stepRetryDue, this, [this] { m_lastStep(); });
    connect(m_recovery, &RendererRecovery::reloadDue, m_view, &QWebEngineView::reload);
    connect(m_recovery, &RendererRecovery::givenUp, m_page, &CoursePage::showRendererGivenUp);
    connect(m_stuckPageGuard, &StuckPageGuard::pageHeld, this, &EngineView::endHeldPage);
    // The page process has taken the step: the address on view changes once the document asked
    // for has replaced the page of before, and only a document that has done so reports progress
    // after a page that had finished loading.
    connect(m_page, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
        stepReachedPage();
        if (!m_passage.isEmpty() && url == m_passage) {
            m_passage.clear();
            emit loadEnded(true);
        }
    });
    connect(m_page, &QWebEnginePage::loadProgress, this, [this](int progress) {
        if (progress > 0 && !m_leftPage.loading)
            stepReachedPage();
    });
    // Nothing is saved from the view: a file outside the course would be read on its way to disk.
    connect(m_page->profile(), &QWebEngineProfile::downloadRequested, this,
            [](QWebEngineDownloadRequest* download) { download->cancel(); });
    connect(m_page->browser(), &BrowserLauncher::failed, this, &EngineView::browserUnavailable);
}

EngineView::~EngineView()
{
    // The page goes after this part of the view, and may still answer questions and report then,
    // from its own destructor: none of that reaches the view.
    m_liveness->alive = false;
    disconnect(m_page, nullptr, this, nullptr);
    disconnect(m_page->browser(), nullptr, this, nullptr);
    disconnect(m_view, nullptr, this, nullptr);
    delete m_view;
}

QWidget* EngineView::widget()
{
    return m_view;
}

void EngineView::setDocumentFolder(const QUrl& folder)
{
    m_page->rules().setFolder(folder);
}

void EngineView::navigate(const QUrl& url)
{
    // The document still loading is the one asked for: loading it anew would only start over.
    if (m_stepPending && url == m_loading)
        return;
    // A passage of the document on view, once it is there: the page scrolls to it, and enters it
    // in its history, without a load to wait for or a page to leave. (The document itself, asked
    // for from one of its passages, is loaded anew.)
    const bool within = url.hasFragment() && withinDocument(url);
    // Looked for once the step has ended: a step within the document keeps the step's number.
    m_askedPassage = {url.fragment(QUrl::FullyDecoded), within ? m_steps : m_steps + 1};
    if (within) {
        stepWithinDocument(url, [this, url] { m_page->open(url); });
        return;
    }
    if (m_interrupted.remove(url)) {
        studentNavigated([this, url] { m_page->showInterrupted(url); });
        return;
    }
    studentNavigated([this, url] { m_page->open(url); });
    m_loading = url;
}

void EngineView::goBack()
{
    m_askedPassage = {};
    if (const QUrl target = m_page->history()->backItem().url(); withinDocument(target)) {
        stepWithinDocument(target, [this] { m_view->back(); });
        return;
    }
    studentNavigated([this] { m_view->back(); });
}

void EngineView::goForward()
{
    m_askedPassage = {};
    if (const QUrl target = m_page->history()->forwardItem().url(); withinDocument(target)) {
        stepWithinDocument(target, [this] { m_view->forward(); });
        return;
    }
    studentNavigated([this] { m_view->forward(); });
}

bool EngineView::canGoBack() const
{
    return m_page->history()->canGoBack();
}

bool EngineView::canGoForward() const
{
    return m_page->history()->canGoForward();
}

void EngineView::setZoomFactor(double factor)
{
    // The page keeps it from document to document.
    m_view->setZoomFactor(factor);
}

void EngineView::find(const QString& text, bool backward)
{
    const QWebEnginePage::FindFlags flags =
        backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags();
    m_page->findText(text, flags,
                     [this, liveness = m_liveness, text](const QWebEngineFindTextResult& result) {
                         if (liveness->alive)
                             emit found(text, result.activeMatch(), result.numberOfMatches());
                     });
}

void EngineView::clearFind()
{
    m_page->findText(QString());
}

bool EngineView::hasSelection() const
{
    return m_view->hasSelection();
}

void EngineView::copy()
{
    m_page->triggerAction(QWebEnginePage::Copy);
}

void EngineView::selectAll()
{
    m_page->triggerAction(QWebEnginePage::SelectAll);
}

QUrl EngineView::url() const
{
    return m_view->url();
}

QString EngineView::title() const
{
    return m_view->title();
}

QString EngineView::documentName() const
{
    return printFileName(title(), url());
}

void EngineView::print(QPrinter* printer)
{
    const QString file =
        printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName() : QString();
    if (m_printout) {
        emit printed(false, file);
        return;
    }
    auto* printout = new Printout(m_page->rules(), url(), printer, this);
    m_printout = printout;
    connect(printout, &Printout::finished, this, [this, printout, file](bool ok) {
        if (m_printout != printout)
            return;
        m_printout = nullptr;
        // Not from inside the engine's answer.
        printout->deleteLater();
        emit printed(ok, file);
    });
}

void EngineView::cancelPrint()
{
    delete std::exchange(m_printout, nullptr);
}

void EngineView::warm()
{
    // Setting the page up starts the engine's browser side and makes the view's drawing widget,
    // so that the first document only waits for its renderer and the window, made after this,
    // need not be made anew for the engine. Stopping adds nothing to the history.
    m_page->triggerAction(QWebEnginePage::Stop);
}

qint64 EngineView::rendererPid() const
{
    return m_page->renderProcessPid();
}

void EngineView::plainText()
{
    m_page->toPlainText([this, liveness = m_liveness, title = title()](const QString& text) {
        if (liveness->alive)
            emit plainTextReady(title, text);
    });
}

bool EngineView::withinDocument(const QUrl& target) const
{
    const QUrl shown = url();
    return !m_stepPending && target.isValid() && !target.isEmpty() &&
           (target.hasFragment() || shown.hasFragment()) &&
           target.adjusted(QUrl::RemoveFragment) == shown.adjusted(QUrl::RemoveFragment);
}

void EngineView::stepWithinDocument(const QUrl& target, const std::function<void()>& step)
{
    // The page scrolls; no load comes, and no page is left. The step ends once the address on
    // view is the one asked for, as a load would end; at once when it already is.
    const bool alreadyThere = target == url();
    m_passage = alreadyThere ? QUrl() : target;
    step();
    if (alreadyThere)
        QTimer::singleShot(0, this, [this] { emit loadEnded(true); });
}

void EngineView::lookForAskedPassage(bool ok)
{
    const AskedPassage asked = std::exchange(m_askedPassage, {});
    if (!ok || asked.id.isEmpty() || asked.step != m_steps)
        return;
    // Asked of the page in the program's own script world: the pages' scripts stay off. The page
    // names itself too: the engine names it after its address for a moment after such a step.
    // A step to a passage that the engine takes as a load of the whole document ends before the
    // document is there: it is asked again once its load has ended.
    const QString script =
        u"(function (id) { return [document.readyState !== 'loading', "
        u"document.getElementById(id) !== null || document.getElementsByName(id).length > 0, "
        u"document.title]; })(%1[0])"_s.arg(
            QString::fromUtf8(QJsonDocument(QJsonArray{asked.id}).toJson(QJsonDocument::Compact)));
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                          [this, liveness = m_liveness, asked](const QVariant& answer) {
                              const QVariantList page = answer.toList();
                              if (!liveness->alive || asked.step != m_steps || page.size() != 3)
                                  return;
                              if (!page.at(0).toBool())
                                  m_askedPassage = asked;
                              else if (!page.at(1).toBool())
                                  emit passageMissing(pageName(page.at(2).toString(), url()));
                          });
}

void EngineView::studentNavigated(std::function<void()> step)
{
    m_recovery->stepTaken(++m_steps);
    m_passage.clear();
    // A document still loading may not have replaced the page on view yet.
    if (m_stepPending && !m_loading.isEmpty() && m_loading != url())
        m_leftPage = {pageName(QString(), m_loading), m_loading, true};
    else
        m_leftPage = {pageName(title(), url()), url(), m_stepPending};
    m_lastStep = std::move(step);
    m_stepPending = true;
    m_stepReachedPage = false;
    m_loading.clear();
    m_lastStep();
    // Until the step has reached the page process, the page on view is the one the student
    // leaves.
    if (!m_stepReachedPage)
        m_stuckPageGuard->watch();
}

void EngineView::stepReachedPage()
{
    m_stepReachedPage = true;
    m_stuckPageGuard->stop();
}

void EngineView::setLeftPageWait(std::chrono::milliseconds wait)
{
    m_stuckPageGuard->setWait(wait);
}

std::chrono::milliseconds EngineView::leftPageWait() const
{
    return m_stuckPageGuard->wait();
}

void EngineView::endHeldPage()
{
    // The page ended already, whose end is still to come, is the one that held the step.
    if (m_endingStuckPage)
        return;
    const qint64 pid = m_page->renderProcessPid();
    if (pid <= 0)
        return;
    // Ended, so that the document the student asked for gets a process of its own. This judges no
    // document he wants: the page is one he has left.
    m_endingStuckPage = true;
    if (m_leftPage.loading && !m_leftPage.url.isEmpty())
        m_interrupted.insert(m_leftPage.url);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
}

void EngineView::loadFailed(const QUrl& url, int errorCode)
{
    if (!m_recovery->takeFailedLoad(m_page->renderProcessPid()))
        m_page->showFailure(url, errorCode);
}

void EngineView::rendererTerminated(QWebEnginePage::RenderProcessTerminationStatus status)
{
    if (std::exchange(m_endingStuckPage, false)) {
        // Ended on purpose: the student's step again, in a fresh process, and a word of why.
        // A later step of the student's has taken its place meanwhile: that one stands.
        QTimer::singleShot(RendererRecovery::DelayMs, this, [this, left = m_leftPage, step = m_steps] {
            if (step == m_steps && m_lastStep)
                m_lastStep();
            emit stuckPageEnded(left.name, left.loading);
        });
        return;
    }
    if (status == QWebEnginePage::NormalTerminationStatus)
        return;
    emit rendererDied();
    m_recovery->rendererDied(m_stepPending, url());
}
