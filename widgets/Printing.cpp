#include "widgets/Printing.h"

#include "webview/host/DocumentView.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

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
    const QFileInfo target(file);
    const QFileInfo folder(target.absolutePath());
    const QString why =
        !folder.isDir() ? u"Папки %1 нет. Выберите другую папку в окне печати."_s.arg(folder.filePath())
        : target.exists() && !target.isFile() && !target.isDir()
            ? u"Это не файл, а особый файл системы (канал, сокет или устройство), и программа в него не "
              u"пишет. Выберите в окне печати другое имя файла."_s
        : target.exists() && !target.isWritable()
            ? u"Этот файл защищён от записи, и в нём осталось прежнее содержимое. Выберите в окне печати "
              u"другое имя файла или другую папку."_s
        : !target.exists() && !folder.isWritable()
            ? u"В папку %1 нельзя записывать. Выберите другую папку в окне печати."_s.arg(folder.filePath())
            : u"Записать его не удалось. Попробуйте ещё раз или выберите в окне печати другую папку."_s;
    return u"Документ не удалось сохранить в файл\n%1\n\n%2"_s.arg(QDir::toNativeSeparators(file), why);
}

PrintedFile::PrintedFile(const QString& path) : m_path(path)
{
    if (m_path.isEmpty())
        return;
    const QFileInfo before(m_path);
    m_special = before.exists() && !before.isFile() && !before.isDir();
    m_existed = before.exists();
    m_size = before.size();
    m_modified = before.lastModified();
}

bool PrintedFile::written() const
{
    if (m_path.isEmpty())
        return true;
    const QFileInfo now(m_path);
    return now.exists() && now.size() > 0 &&
           (!m_existed || now.size() != m_size || now.lastModified() != m_modified);
}

namespace {

// Whether the student, asking to print while a printout is still being made, cancels that one.
bool askToCancel(const QString& documentName, QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, u"Печать"_s,
                    u"Печать документа «%1» ещё не закончена. Отменить её?"_s.arg(documentName),
                    QMessageBox::NoButton, parent);
    box.setObjectName(u"cancelPrintBox"_s);
    box.setTextFormat(Qt::PlainText);
    QPushButton* cancel = box.addButton(u"Отменить печать"_s, QMessageBox::AcceptRole);
    QPushButton* wait = box.addButton(u"Продолжить печать"_s, QMessageBox::RejectRole);
    box.setDefaultButton(wait);
    box.setEscapeButton(wait);
    box.exec();
    return box.clickedButton() == cancel;
}

} // namespace

DocumentPrinting::DocumentPrinting(QObject* parent) : QObject(parent) {}

DocumentPrinting::~DocumentPrinting() = default;

void DocumentPrinting::setView(DocumentView* view)
{
    m_view = view;
    connect(view, &DocumentView::printed, this, [this](bool ok, const QString& file) {
        m_printing = false;
        emit finished(ok && m_target.written(), file);
    });
}

void DocumentPrinting::print(QWidget* parent)
{
    if (!m_view)
        return;
    if (m_printing) {
        // The student asks again: the printout has not ended, which it may never do.
        const QString name = m_printer->docName();
        if (askToCancel(name, parent) && m_printing) {
            m_view->cancelPrint();
            m_printing = false;
            emit cancelled(name);
        }
        return;
    }
    if (!m_printer)
        m_printer = newDocumentPrinter();
    if (!askToPrint(*m_printer, m_view->documentName(), parent))
        return;
    const QString file =
        m_printer->outputFormat() == QPrinter::PdfFormat ? m_printer->outputFileName() : QString();
    m_target = PrintedFile(file);
    if (!m_target.mayBeWritten()) {
        emit finished(false, file);
        return;
    }
    m_printing = true;
    m_view->print(m_printer.get());
}
