#include "widgets/Printing.h"

#include "webview/host/DocumentView.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

using namespace Qt::StringLiterals;

std::unique_ptr<QPrinter> newDocumentPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageMargins(QMarginsF(16, 18, 16, 18), QPageLayout::Millimeter);
    return printer;
}

bool askToPrint(QPrinter& printer, const QString& documentName, QWidget* parent)
{
    printer.setDocName(documentName);
    const QString folder = printer.outputFileName().isEmpty()
                               ? QDir::homePath()
                               : QFileInfo(printer.outputFileName()).absolutePath();
    printer.setOutputFileName(QDir(folder).filePath(documentName + u".pdf"_s));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(u"Печать: %1"_s.arg(documentName));
    dialog.setAccessibleName(u"Печать"_s);
    return dialog.exec() == QDialog::Accepted;
}

QString printOutcome(bool ok, const QString& file)
{
    // Paths on a line of their own, as addresses.
    if (file.isEmpty())
        return ok ? u"Документ отправлен на печать."_s
                  : u"Документ не удалось напечатать. Проверьте принтер и попробуйте ещё раз."_s;
    if (ok)
        return u"Документ сохранён в файл\n%1"_s.arg(QDir::toNativeSeparators(file));
    const QFileInfo folder(QFileInfo(file).absolutePath());
    const QString why =
        !folder.isDir() ? u"Папки %1 нет. Выберите другую папку в окне печати."_s.arg(folder.filePath())
        : !folder.isWritable()
            ? u"В папку %1 нельзя записывать. Выберите другую папку в окне печати."_s.arg(folder.filePath())
            : u"Программа показа страниц не создала его: возможно, размер страницы, который "
              u"задан в документе, слишком мал для печати. Выберите в окне печати другой "
              u"размер бумаги или распечатайте другой документ."_s;
    return u"Документ не удалось сохранить в файл\n%1\n\n%2"_s.arg(QDir::toNativeSeparators(file), why);
}

DocumentPrinting::DocumentPrinting(QObject* parent) : QObject(parent) {}

DocumentPrinting::~DocumentPrinting() = default;

void DocumentPrinting::setView(DocumentView* view)
{
    m_view = view;
    connect(view, &DocumentView::printed, this, [this](bool ok, const QString& file) {
        m_printing = false;
        emit finished(ok, file);
    });
}

void DocumentPrinting::print(QWidget* parent)
{
    if (!m_view || m_printing)
        return;
    if (!m_printer)
        m_printer = newDocumentPrinter();
    if (!askToPrint(*m_printer, m_view->documentName(), parent))
        return;
    m_printing = true;
    m_view->print(m_printer.get());
}
