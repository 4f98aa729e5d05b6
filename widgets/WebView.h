#pragma once

#include "webview/host/WebViewBackend.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

class FindBar;
class QLabel;
class QTimer;
class QMenu;
class QThread;

// An embedded web view: navigate to a document path, back, forward, and what a reader does with
// a document: find a word in it, make it larger or smaller, print it, copy from it.
//
// The engine is started on request, without making the student wait: its module is loaded on a
// thread of its own, then the engine is started from the event loop in steps, between which
// clicks and keys are handled. Until it is ready the view is an empty white area without history, and the
// last document asked for opens as soon as it is, at the size chosen meanwhile.
class WebView : public QWidget
{
    Q_OBJECT
public:
    enum class Engine { NotStarted, Starting, Ready, Failed };

    explicit WebView(QWidget* parent);
    ~WebView() override;

    // The only folder the view loads from; set it before the first document. As a local file
    // URL it may name a folder whose name is not UTF-8.
    void setDocumentFolder(const QString& folder);
    void setDocumentFolder(const QUrl& folder);

    // What is known without starting the engine: whether it can run here, and whether its
    // module is there. Throws an Exception saying why not.
    static void checkEngine();
    // Starts the engine unless it is started or starting, loading its module first if need be:
    // ends in engineReady() or engineFailed(). After a failure it is tried anew.
    void startEngine();
    Engine engine() const { return m_engine; }
    bool hasEngine() const { return m_engine == Engine::Ready; }
    WebViewBackend* backend() const { return hasEngine() ? m_backend : nullptr; }

    // Opens a local file or folder, starting the engine if need be. The path is turned into a
    // file URL, so that characters such as '#', '%' or '?' in a folder's name are part of the
    // name and not of the URL.
    void navigate(const QString& path);
    // Opens a local file URL, which may carry a path that is not UTF-8.
    void navigate(const QUrl& url);
    void goBack();
    void goForward();
    bool canGoBack() const;
    bool canGoForward() const;

    // Finding: the find bar under the document, made when first asked for. showFindBar() gives
    // it the focus; findNext() and findPrevious() go from match to match of its word, or open
    // it while it has none.
    void showFindBar();
    void closeFindBar();
    void findNext();
    void findPrevious();
    FindBar* findBar() const { return m_findBar; }

    // The size every document is shown at, in percent, for the rest of the run: in steps from
    // Zoom::Smallest to Zoom::Largest.
    int zoom() const { return m_zoom; }
    void setZoom(int percent);
    void zoomIn();
    void zoomOut();
    void resetZoom();

    // The system's print dialog for the document on view; nothing while there is none.
    void print();
    bool hasDocument() const;

    bool hasSelection() const;
    void copy();
    void selectAll();

    // Asks for the title and the text of the document on view, for reading it through: answered
    // with plainTextReady().
    void requestPlainText();

public slots:
    // The view's own context menu: within the course, nothing but reading.
    void showContextMenu(const QPoint& globalPosition);

signals:
    // The engine is started and the view takes documents.
    void engineReady();
    // The engine could not be started; the message says why, for the student.
    void engineFailed(const QString& message);
    // A main-frame load ended, each time one does.
    void loadFinished(bool ok);
    void titleChanged(const QString& title);
    // The process that draws the page ended other than normally; the view recovers by itself.
    void rendererDied();
    // The page the student left held the page process, still loading or no longer answering, and
    // the view ended it to show the document the student asked for.
    void stuckPageEnded(const QString& name, bool whileLoading);
    void zoomChanged(int percent);
    // A search ended: the current match, counted from 1, and the number of matches.
    void found(int current, int count);
    // A printout ended: one asked for in the print dialog, or on the engine's print(). The PDF
    // file it was to write, or empty for a printer.
    void printFinished(bool ok, const QString& file);
    // The title and the text of the document on view, one line per paragraph, as asked for with
    // requestPlainText().
    void plainTextReady(const QString& title, const QString& text);
    // The student clicked a link to a web page, and no browser on this machine opened it. The
    // document stays.
    void browserUnavailable(const QUrl& url);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    // What the engine reports, and the view makes its own.
    void reportLoadEnded(bool ok);
    void zoomBy(int steps);
    void showFound(const QString& text, int current, int count);

private:
    void loadModule();
    void createEngine();
    bool connectBackend();
    void finishStart();
    void fail(const QString& message);
    void find(bool backward);
    // A document the student asked for is on its way: after a moment without it, a line over the
    // view says that it is loading, until it is there.
    void loadingBegins();
    void loadingEnds();
    void showLoadingLine();
    void search(const QString& text, bool backward);
    void arrange();

    Engine m_engine = Engine::NotStarted;
    QThread* m_moduleLoader = nullptr;
    bool m_moduleLoaded = false;
    WebViewBackend* m_backend = nullptr;
    QUrl m_folder;
    // What the student opened before the engine was ready.
    QUrl m_pending;
    int m_zoom = 100;
    FindBar* m_findBar = nullptr;
    // Made the first time a document is slow to come, so that the screen keeps its designed look
    // until then.
    QLabel* m_loadingLine = nullptr;
    QTimer* m_loadingLater = nullptr;
    QPointer<QMenu> m_menu;
};
