#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QUrl>

#include <chrono>

class QPrinter;
class QWidget;

// What the program needs of a web view, and what the view reports. The engine behind it lives in
// a module of its own that is loaded at run time, so that the program neither links nor starts
// the browser engine until a screen first needs it.
//
// Both the program and the module link this class: the program connects to its signals as to any
// other, and the module's view emits them. It reports on the GUI thread, and nothing once it is
// being destroyed. (Each side has its own copy of the meta-object, alike to the signal: connecting
// and emitting go by the signal's number, the same in both. qobject_cast across the two would not
// find it, and nothing needs it: the factory hands the program this type.)
class DocumentView : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The view's widget, a child of the parent it was created with. The view deletes it.
    virtual QWidget* widget() = 0;
    // The only folder the view loads from: its documents, their pictures and stylesheets.
    // A local file URL, which carries the folder's bytes whatever they are.
    virtual void setDocumentFolder(const QUrl& folder) = 0;
    // Opens a document of the folder, or, for the folder itself, the program's listing of it.
    virtual void navigate(const QUrl& url) = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    // Starts the engine ahead of the first page, so that the first page opens quickly.
    virtual void warm() = 0;
    // Asks for the title and the text of the page on view, one line per paragraph: reported with
    // plainTextReady once the page gives it.
    virtual void plainText() = 0;

    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;

    // Every document is shown at this size, 1 being the normal one.
    virtual void setZoomFactor(double factor) = 0;
    // Finds the text in the page and marks every match, the current one apart; then reports
    // found with the current match, counted from 1, and the number of matches (0 and 0 for none).
    virtual void find(const QString& text, bool backward) = 0;
    // Takes the marks of the last search away; nothing is reported.
    virtual void clearFind() = 0;
    virtual bool hasSelection() const = 0;
    // Puts the selected text on the clipboard.
    virtual void copy() = 0;
    virtual void selectAll() = 0;
    // The document on view printed on that printer, a PDF file included; reported with printed.
    // The printer must live until then.
    virtual void print(QPrinter* printer) = 0;
    // Gives up the printout being made, which the engine may never end: printed is not reported
    // for it, and the next print() starts afresh.
    virtual void cancelPrint() = 0;

    // What is shown: the page's address and title, and what a printout of it is called.
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    virtual QString documentName() const = 0;
    // For tests and measurements: the process that draws the page.
    virtual qint64 rendererPid() const = 0;
    // How long the page the student leaves is given to answer, each of the two times it is asked
    // while his step waits for the page process, before the process is ended (stuckPageEnded).
    // 4 seconds unless set. For tests, whose pages hold the process for good on purpose: a page
    // that is only slow to answer is ended sooner with a shorter time.
    virtual void setLeftPageWait(std::chrono::milliseconds wait) = 0;
    virtual std::chrono::milliseconds leftPageWait() const = 0;

signals:
    // A main-frame load ended, each time one does.
    void loadEnded(bool ok);
    void titleChanged(const QString& title);
    // The address on view changed: another document, or a passage of the one on view, which is a
    // step of the history without a load.
    void urlChanged(const QUrl& url);
    // The process that draws the page ended other than normally.
    void rendererDied();
    // The page the student left held the page process (still loading, or no longer answering),
    // and the view ended the process to show the document he asked for: the page's name.
    void stuckPageEnded(const QString& name, bool whileLoading);
    // The student asked for the page's context menu, there.
    void contextMenuRequested(const QPoint& globalPosition);
    // Ctrl and the wheel over the page: that many steps larger, or smaller when negative.
    void zoomRequested(int steps);
    // A web address the student clicked, which no browser on this machine opened.
    void browserUnavailable(const QUrl& url);
    // The answer to plainText().
    void plainTextReady(const QString& title, const QString& text);
    // The answer to find().
    void found(const QString& text, int current, int count);
    // A printout asked for with print() ended: the PDF file written, or empty for a printer.
    void printed(bool ok, const QString& file);
    // The document the student opened at a passage has no such passage (any more): its name.
    void passageMissing(const QString& documentName);
};

// What the module gives the program: its plugin's interface. The module's metadata carries the
// build it comes from ("buildId"), which must be the program's own.
class WebViewFactory
{
public:
    virtual ~WebViewFactory() = default;
    // A new view whose widget is a child of parent; the caller owns the view.
    virtual DocumentView* create(QWidget* parent) = 0;
};

#define ZooWebViewFactory_iid "org.zootechnia.WebViewFactory/1"
Q_DECLARE_INTERFACE(WebViewFactory, ZooWebViewFactory_iid)
