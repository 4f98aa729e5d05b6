#pragma once

#include <QString>

class QPrinter;
class QWidget;

// Qt's own texts (the print dialog, a text field's menu) in Russian, as everything else.
void useRussianQtTexts();

// Asks the student, in the system's print dialog captioned after the document, where a
// document goes: a printer, or a PDF file named after it in the folder he chose last (at first
// his home folder). The printer keeps his choices for the session. True when he asked to print.
bool askToPrint(QPrinter& printer, const QString& documentName, QWidget* parent);

// The word every printout ends in: where its file is, or why there is none. `file` is the PDF
// it was to write, or empty for a printer.
QString printOutcome(bool ok, const QString& file);
