#pragma once

#include <QUrl>
#include <QWidget>

class DocumentPrinting;
class DocumentSearch;
class DocumentView;
class DocumentZoom;
class EngineLoader;
class QLabel;
class QStackedLayout;
class QTimer;

// An embedded web view: navigate to a document path, back, forward, and what a reader does with
// a document, each beside it: DocumentSearch, DocumentZoom, DocumentPrinting, and ReaderActions,
// the commands with their keys that a screen adds and the context menu shows.
//
// The engine is started on request, without making the student wait: its module is loaded on a
// thread of its own (EngineLoader), then the engine is started from the event loop in steps,
// between which clicks and keys are handled. Until it is ready the view is an empty white page without
// history, and the last document asked for opens as soon as it is, at the size chosen meanwhile.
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
    // The engine's view once it is ready, for tests and measurements.
    DocumentView* documentView() const { return hasEngine() ? m_document : nullptr; }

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

    // Whether a document is on view, and its title.
    bool hasDocument() const;
    QString title() const;

    DocumentSearch* search() const { return m_search; }
    DocumentZoom* zoom() const { return m_zoom; }
    // The system's print dialog for the document on view; nothing while there is none. While a
    // printout is still being made, the student is asked whether to cancel it instead.
    void print();
    bool hasSelection() const;
    void copy();
    void selectAll();

    // Asks for the title and the text of the document on view, for reading it through: answered
    // with plainTextReady().
    void requestPlainText();

    // Where Tab stops in the view, in their order: the page while a document is on view (it steps
    // through its links itself), then the find bar's controls while the bar is open. The focus
    // given to one goes where it belongs in it.
    QList<QWidget*> focusStops() const;

signals:
    // The engine is started and the view takes documents.
    void engineReady();
    // The engine could not be started; the message says why, for the student.
    void engineFailed(const QString& message);
    // A main-frame load ended, each time one does.
    void loadFinished(bool ok);
    void titleChanged(const QString& title);
    // The address on view changed: another document, or a passage of the one on view, which is a
    // step back or forward can return to though nothing loads.
    void urlChanged(const QUrl& url);
    // The process that draws the page ended other than normally; the view recovers by itself.
    void rendererDied();
    // The page the student left held the page process, still loading or no longer answering, and
    // the view ended it to show the document the student asked for.
    void stuckPageEnded(const QString& name, bool whileLoading);
    // The student asked for the document's context menu, there.
    void contextMenuRequested(const QPoint& globalPosition);
    // A printout ended: one asked for in the print dialog, or on the engine's print(). The PDF
    // file it was to write, or empty for a printer.
    void printFinished(bool ok, const QString& file);
    // The document opened at a passage has no such passage (any more): its name.
    void passageMissing(const QString& documentName);
    // The student cancelled the printout of that document, which had not ended.
    void printCancelled(const QString& documentName);
    // The title and the text of the document on view, one line per paragraph, as asked for with
    // requestPlainText().
    void plainTextReady(const QString& title, const QString& text);
    // The student clicked a link to a web page, and no browser on this machine opened it. The
    // document stays.
    void browserUnavailable(const QUrl& url);

private:
    void createEngine();
    void connectView();
    void finishStart();
    void fail(const QString& message);
    void reportLoadEnded(bool ok);
    // A document the student asked for is on its way: after a moment without it, a line over the
    // view says that it is loading, until it is there.
    void loadingBegins();
    void loadingEnds();
    void showLoadingLine();

    Engine m_engine = Engine::NotStarted;
    EngineLoader* m_loader;
    DocumentView* m_document = nullptr;
    // Where the engine's view goes, above the find bar. Until then it is empty, and the view's own
    // white shows: the empty page, as designed.
    QStackedLayout* m_pageArea;
    QUrl m_folder;
    // What the student opened before the engine was ready.
    QUrl m_pending;
    DocumentSearch* m_search;
    DocumentZoom* m_zoom;
    DocumentPrinting* m_printing;
    // Made the first time a document is slow to come, so that the screen keeps its designed look
    // until then.
    QLabel* m_loadingLine = nullptr;
    QTimer* m_loadingLater = nullptr;
};
