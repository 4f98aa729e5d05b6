#pragma once

#include "webview/BrowserLauncher.h"
#include "webview/CourseRules.h"

#include <QSet>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>

// Blocks every request of the engine that the rules do not allow, and sends a file that is
// allowed to the real place it was judged at: a link in the folder that a process swaps between
// the check and the engine's opening of the file is not followed anew.
class CourseInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    CourseInterceptor(const CourseRules& rules, QObject* parent);
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
    // Whether a redirect of a page is one this interceptor made; each is taken once.
    bool takeOwnRedirect(const QUrl& url) { return m_redirects.remove(url); }
    // The places the engine was last let open, newest last.
    const QList<QByteArray>& opened() const { return m_opened; }

private:
    const CourseRules& m_rules;
    QSet<QUrl> m_redirects;
    QList<QByteArray> m_opened;
};

class CoursePage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit CoursePage(QObject* parent);
    ~CoursePage() override;

    CourseRules& rules() { return m_rules; }
    // Where the web links the student clicks go.
    BrowserLauncher* browser() const { return m_browser; }

    // Opens a document or, for a folder, the program's own listing of it.
    void open(const QUrl& url);
    // Follows a link of the page that asked for a window of its own: a web page in the student's
    // browser, a document of the course here, as any other link.
    void followLink(const QUrl& url);
    // Shows a page of the program's own in place of a document that cannot be shown.
    void showNotice(const QString& title, const QString& text, const QUrl& url);
    // The notice for a document the rules refuse, naming the document.
    void showRefusal(CourseRules::Place place, const QUrl& url);
    // The notice for a document the engine could not open, with the engine's error code.
    void showFailure(const QUrl& url, int errorCode);
    // The notice for a document whose load the view ended last time it was asked for, because it
    // held the page process when the student left it.
    void showInterrupted(const QUrl& url);
    // The notice for a document whose page process died too many times in a row.
    void showRendererGivenUp(const QUrl& url);

signals:
    // A document the student asked for was refused; its notice comes next.
    void documentRefused(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    // The listing of a folder of the course, given by the real place it was judged at.
    void showListing(const QByteArray& folder);
    void showRefusalLater(CourseRules::Place place, const QUrl& url);
    void showOwnContent(const QString& html, const QUrl& baseUrl);

    CourseRules m_rules;
    CourseInterceptor* m_interceptor;
    BrowserLauncher* m_browser;
    // The next main-frame navigation is the program's own content, set with setHtml.
    bool m_ownContentPending = false;
};

// The page of a link that asked for a new window (Word's pages ask it of every link): no window
// is made, the link goes to the page it came from, and this page goes away.
class LinkCatcher : public QWebEnginePage
{
public:
    explicit LinkCatcher(CoursePage* page);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    CoursePage* m_page;
};
