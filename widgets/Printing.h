#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class DocumentView;
class QPrinter;
class QWidget;

// A printer with the margins the documents' print stylesheet asks for, which the student may
// change in the print dialog.
std::unique_ptr<QPrinter> newDocumentPrinter();

// Asks the student, in the system's print dialog captioned after the document, where a
// document goes: a printer, or a PDF file named after it in the folder he chose last (at first
// his home folder). The printer keeps his choices for the session. True when he asked to print.
bool askToPrint(QPrinter& printer, const QString& documentName, QWidget* parent);

// The word every printout ends in: where its file is, or why there is none. `file` is the PDF
// it was to write, or empty for a printer.
QString printOutcome(bool ok, const QString& file);

// A PDF file as it was before a printout, to tell afterwards whether the printout wrote it: a
// file that kept its old contents (one protected from writing, say) was not saved, whatever the
// printing said. No file stands for a printer, which is always taken at its word.
class PrintedFile
{
public:
    explicit PrintedFile(const QString& path = {});
    // Whether it may be written at all: no pipe, socket or device, which would hold whoever
    // writes to it for good, is printed to.
    bool mayBeWritten() const { return !m_special; }
    // Whether the file is there now, not empty, and no longer as it was.
    bool written() const;

private:
    QString m_path;
    bool m_special = false;
    bool m_existed = false;
    qint64 m_size = 0;
    QDateTime m_modified;
};

// Printing the document on view: the print dialog, then the view prints as the student chose.
// His choices stay for the session.
class DocumentPrinting : public QObject
{
    Q_OBJECT
public:
    explicit DocumentPrinting(QObject* parent);
    ~DocumentPrinting() override;

    // The view once the engine is there.
    void setView(DocumentView* view);
    // While a printout is still being made, asks the student whether to cancel it: the engine may
    // never end one, and nothing else would.
    void print(QWidget* parent);

signals:
    // A printout ended: one asked for in the print dialog, or on the view's own print(). The PDF
    // file it was to write, or empty for a printer.
    void finished(bool ok, const QString& file);
    // The student cancelled the printout of that document.
    void cancelled(const QString& documentName);

private:
    QPointer<DocumentView> m_view;
    std::unique_ptr<QPrinter> m_printer;
    bool m_printing = false;
    PrintedFile m_target;
};
