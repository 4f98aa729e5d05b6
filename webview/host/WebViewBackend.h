#pragma once

#include <QObject>
#include <QUrl>

class QPrinter;
class QWidget;

// What the program needs of a web view. The engine behind it lives in a module of its own that
// is loaded at run time, so that the program neither links nor starts the browser engine until
// a screen first needs it.
//
// The view reports with signals of its widget, on the GUI thread. The widget's class is the
// module's own, and so is its meta-object: the program connects to these by their signatures
// (EngineModule::connect), never to a class it would have to link.
//
//   loadEnded(bool ok)              a main-frame load ended, each time one does
//   titleChanged(QString title)
//   rendererDied()                  the process that draws the page ended other than normally
//   stuckPageEnded(QString name, bool whileLoading)
//                                   the page the student left held the page process (still
//                                   loading, or no longer answering), and the view ended the
//                                   process to show the document he asked for: the page's name
//   contextMenuRequested(QPoint globalPosition)
//                                   the student asked for the page's context menu, there
//   zoomRequested(int steps)        Ctrl and the wheel over the page: that many steps larger, or
//                                   smaller when negative
//   browserUnavailable(QUrl url)    a web address the student clicked, which no browser on this
//                                   machine opened
//   plainTextReady(QString title, QString text)
//                                   the answer to plainText()
//   found(QString text, int current, int count)
//                                   the answer to find()
//   printed(bool ok, QString file)  a printout asked for with printWithDialog() or print() ended:
//                                   the PDF file written, or empty for a printer
//
// Nothing is reported once the view is being destroyed.
class WebViewBackend
{
public:
    virtual ~WebViewBackend() = default;

    // The view's widget; it belongs to the parent it was created with, and sends the signals.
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
    virtual QString selectedText() const = 0;
    // Puts the selected text on the clipboard.
    virtual void copy() = 0;
    virtual void selectAll() = 0;
    // The system's print dialog for the document on view, then the document printed as the
    // student chose, reported with printed(ok). Printing needs Qt's print support, which comes
    // with the engine: the dialog is the module's.
    virtual void printWithDialog() = 0;
    // The document on view printed on that printer, a PDF file included; reported with printed.
    virtual void print(QPrinter* printer) = 0;

    // For tests and measurements: what is shown, and the process that draws the page.
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    virtual qint64 rendererPid() const = 0;
};

// What the module gives the program: its plugin's interface. The module's metadata carries the
// build it comes from ("buildId"), which must be the program's own.
class WebViewFactory
{
public:
    virtual ~WebViewFactory() = default;
    // A new view as a child of parent (owned by its parent widget).
    virtual WebViewBackend* create(QWidget* parent) = 0;
};

#define ZooWebViewFactory_iid "org.zootechnia.WebViewFactory/1"
Q_DECLARE_INTERFACE(WebViewFactory, ZooWebViewFactory_iid)
