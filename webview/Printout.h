#pragma once

#include "webview/CourseRules.h"

#include <QObject>
#include <QUrl>

class CoursePage;
class QPrinter;
class QWebEngineView;

// One printout of a document, made by a page of its own that is never shown: it opens the
// document as the view does, under the same rules, and prints it to a PDF file or a printer.
//
// A page whose printout the engine never ends holds its page for good, and every later printout
// of that page would fail at once: so the view's own page never prints, and a printout the
// student cancels goes with its page. A page size the document sets that leaves no room for its
// text inside the printer's margins gives way to the paper chosen in the print dialog: the engine
// would else lay the text out on more pages than it prints, and never answer.
class Printout : public QObject
{
    Q_OBJECT
public:
    // The printer stays the caller's, and must live as long as the printout.
    Printout(const CourseRules& rules, const QUrl& document, QPrinter* printer, QObject* parent);
    ~Printout() override;

signals:
    // Once, when the engine has ended it; never for a printout deleted before.
    void finished(bool ok);

private:
    void print();
    void finish(bool ok);

    QWebEngineView* m_view;
    CoursePage* m_page;
    QPrinter* m_printer;
    bool m_started = false;
    // Reported, or given up: nothing more comes of it.
    bool m_finished = false;
};
