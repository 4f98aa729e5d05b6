#include "webview/CoursePage.h"

#include "files/FilePaths.h"

#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>

using namespace Qt::StringLiterals;

namespace {

bool isWebAddress(const QUrl& url)
{
    return url.scheme() == u"http" || url.scheme() == u"https";
}

void keepToTheCourse(QWebEngineSettings* settings)
{
    // The documents are plain pages. Without scripts no page can navigate by itself, open
    // windows, read files or send anything out; the folder listing is the program's own page,
    // not the engine's, which needs scripts to fill in.
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    // A document's own stylesheet and pictures are files too: what files a page may load is the
    // interceptor's to decide (CourseRules), not this switch, which would block them all.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::WebGLEnabled, false);
    settings->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    // The engine's error pages are English; the view shows its own.
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
}

} // namespace

CourseInterceptor::CourseInterceptor(const CourseRules& rules, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), m_rules(rules)
{
}

void CourseInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const QUrl url = info.requestUrl();
    if (url.scheme() == u"data")
        return;
    QByteArray real;
    if (m_rules.judge(url, &real) != CourseRules::Place::Document) {
        info.block(true);
        return;
    }
    // A link swapped to a pipe after the check would hold the engine's reader for good, and the
    // program's end with it: the last places are kept to let such a reader go.
    constexpr qsizetype KeptPlaces = 64;
    m_opened.removeOne(real);
    m_opened.append(real);
    if (m_opened.size() > KeptPlaces)
        m_opened.removeFirst();
    if (real == CourseRules::pathBytes(url))
        return;
    // The real place is judged again on its way back here, and opened if it still is a document.
    QUrl target = urlOfPath(real);
    target.setQuery(url.query(QUrl::FullyEncoded), QUrl::StrictMode);
    target.setFragment(url.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
        m_redirects.insert(target);
    info.redirect(target);
}

CoursePage::CoursePage(QObject* parent)
    : QWebEnginePage(parent), m_interceptor(new CourseInterceptor(m_rules, this)),
      m_browser(new BrowserLauncher(this))
{
    setUrlRequestInterceptor(m_interceptor);
    keepToTheCourse(settings());
    // A download opens its file before anyone can refuse it, whatever the rules say. A link that
    // asks to save its target is made a plain link, which the rules judge like any other. This
    // runs in the program's own world: the pages' scripts stay off.
    QWebEngineScript plainLinks;
    plainLinks.setName(u"plain-links"_s);
    plainLinks.setWorldId(QWebEngineScript::ApplicationWorld);
    plainLinks.setInjectionPoint(QWebEngineScript::DocumentCreation);
    plainLinks.setRunsOnSubFrames(true);
    plainLinks.setSourceCode(uR"((function () {
        function plain(root) {
            if (root.querySelectorAll)
                root.querySelectorAll('[download]').forEach(function (e) { e.removeAttribute('download'); });
        }
        new MutationObserver(function (changes) {
            changes.forEach(function (change) {
                if (change.type === 'attributes') change.target.removeAttribute('download');
                change.addedNodes.forEach(function (node) {
                    if (node.nodeType !== 1) return;
                    if (node.hasAttribute('download')) node.removeAttribute('download');
                    plain(node);
                });
            });
        }).observe(document, {subtree: true, childList: true, attributes: true, attributeFilter: ['download']});
        plain(document);
    })();)"_s);
    scripts().insert(plainLinks);
}

CoursePage::~CoursePage()
{
    m_rules.releasePipeReaders(m_interceptor->opened());
}

void CoursePage::open(const QUrl& url)
{
    // A step of the student's: a reader of the engine's that a pipe holds is let go.
    m_rules.releasePipeReaders(m_interceptor->opened());
    // Judged before the engine is asked: it would wait for ever on a pipe, and would show a
    // document outside the folder as an empty page.
    QByteArray real;
    switch (const CourseRules::Place place = m_rules.judgeToShow(url, &real)) {
    case CourseRules::Place::Folder:
        showListing(real);
        break;
    case CourseRules::Place::Document:
        load(url);
        break;
    default:
        showRefusal(place, url);
        break;
    }
}

void CoursePage::showNotice(const QString& title, const QString& text, const QUrl& url)
{
    showOwnContent(noticePage(title, text), url);
}

void CoursePage::followLink(const QUrl& url)
{
    if (isWebAddress(url)) {
        m_browser->open(url);
        return;
    }
    // As a link in the page: a way out of the course leads nowhere, and the document stays.
    if (m_rules.judge(url) != CourseRules::Place::Outside)
        open(url);
}

void CoursePage::showRefusal(CourseRules::Place place, const QUrl& url)
{
    emit documentRefused(url);
    const QString name =
        place == CourseRules::Place::NoFolder ? m_rules.folderPath() : CourseRules::fileName(url);
    showNotice(u"Документ не открывается"_s, refusalText(place, name, CourseRules::isFolderAddress(url)),
               url);
}

void CoursePage::showFailure(const QUrl& url, int errorCode)
{
    const QString name = CourseRules::fileName(url);
    QString text;
    switch (errorCode) {
    case -6: // the engine's "file not found"
        text = refusalText(CourseRules::Place::Missing, name);
        break;
    case -10: // "access denied"
        text = refusalText(CourseRules::Place::Unreadable, name);
        break;
    case -20: // refused by the rules on its way: a link in the folder changed meanwhile
        text = refusalText(m_rules.judgeToShow(url), name, CourseRules::isFolderAddress(url));
        if (text.isEmpty())
            text = u"Документ «%1» изменился, пока программа его открывала. Выберите его в списке слева ещё "
                   u"раз."_s.arg(name);
        break;
    default:
        text =
            u"Документ «%1» не удалось открыть (ошибка %2). Выберите другой документ в списке слева."_s.arg(
                name, QString::number(errorCode));
    }
    showNotice(u"Документ не открывается"_s, text, url);
}

void CoursePage::showInterrupted(const QUrl& url)
{
    emit documentRefused(url);
    showNotice(u"Документ не открывается"_s,
               u"Документ «%1» в прошлый раз так и не открылся до конца, и программа прервала его "
               u"загрузку, чтобы открыть другой. Чтобы попробовать ещё раз, выберите его в списке "
               u"слева снова."_s.arg(CourseRules::fileName(url)),
               url);
}

void CoursePage::showRendererGivenUp(const QUrl& url)
{
    showNotice(u"Документ не удаётся показать"_s,
               u"Программа показа страниц несколько раз подряд завершилась с ошибкой. "
               u"Выберите документ в списке слева ещё раз; если это повторяется, "
               u"перезапустите программу."_s,
               url);
}

void CoursePage::showRefusalLater(CourseRules::Place place, const QUrl& url)
{
    // Not from inside the engine's own question.
    QTimer::singleShot(0, this, [this, place, url] { showRefusal(place, url); });
}

void CoursePage::showListing(const QByteArray& folder)
{
    showOwnContent(m_rules.folderListing(folder), urlOfPath(folder + '/'));
}

void CoursePage::showOwnContent(const QString& html, const QUrl& baseUrl)
{
    m_ownContentPending = true;
    setHtml(html, baseUrl);
}

bool CoursePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (isMainFrame && url.scheme() == u"data") {
        // Only the program's own pages (a listing, a notice) are data in the main frame: the one
        // it is putting up, or one of them again from the history.
        return std::exchange(m_ownContentPending, false) || type == NavigationTypeBackForward ||
               type == NavigationTypeReload;
    }
    if (url == QUrl(u"about:blank"_s))
        return true;
    if (!isMainFrame)
        return m_rules.judge(url) == CourseRules::Place::Document;

    switch (type) {
    case NavigationTypeLinkClicked:
        if (isWebAddress(url)) {
            // The course stays in the program; the web is the student's browser's business.
            m_browser->open(url);
            return false;
        }
        break;
    case NavigationTypeTyped:
    case NavigationTypeBackForward:
    case NavigationTypeReload:
        break;
    case NavigationTypeRedirect:
        // The interceptor's own, to the real place of a document: judged below all the same.
        if (!m_interceptor->takeOwnRedirect(url))
            return false;
        break;
    default:
        // Redirects, form submissions and whatever a page starts by itself.
        return false;
    }
    QByteArray real;
    switch (const CourseRules::Place place = m_rules.judgeToShow(url, &real)) {
    case CourseRules::Place::Document:
        return true;
    case CourseRules::Place::Folder:
        // The engine's own listing is English and leads up the whole file system.
        QTimer::singleShot(0, this, [this, real] { showListing(real); });
        return false;
    case CourseRules::Place::Outside:
        // A link out of the course leads nowhere: the document stays. A document the student
        // chose, which leads out now (a link in the folder swapped meanwhile), is refused in words.
        if (type == NavigationTypeTyped)
            showRefusalLater(place, url);
        return false;
    default:
        showRefusalLater(place, url);
        return false;
    }
}

QWebEnginePage* CoursePage::createWindow(WebWindowType)
{
    return new LinkCatcher(this);
}

LinkCatcher::LinkCatcher(CoursePage* page) : QWebEnginePage(page), m_page(page) {}

bool LinkCatcher::acceptNavigationRequest(const QUrl& url, NavigationType type, bool)
{
    // Out of the engine's own question: the page it came from takes the link.
    if (type == NavigationTypeLinkClicked)
        QTimer::singleShot(0, m_page, [page = m_page, url] { page->followLink(url); });
    deleteLater();
    return false;
}
