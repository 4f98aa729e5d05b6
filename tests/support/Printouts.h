#pragma once

#include "support/ModalDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <utility>

// What the tests of printing share: the print dialog handled as a student would, and the text of
// the PDF it wrote.

// Text as a comparison sees it: letters and digits only, in lower case. Line breaks, hyphens at
// the end of a printed line and the spacing of a PDF's text do not count.
inline QString letters(const QString& text)
{
    QString kept;
    for (QChar c : text)
        if (c.isLetterOrNumber())
            kept += c.toLower();
    return kept;
}

// The text of a PDF file, as poppler's pdftotext reads it.
inline QString pdfText(const QString& file)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(20000) || pdftotext.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(pdftotext.readAllStandardError());
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// A home folder of the test's own while it lives: the print dialog suggests its files there.
class TemporaryHome
{
public:
    TemporaryHome() : m_previous(qgetenv("HOME")) { qputenv("HOME", QFile::encodeName(m_home.path())); }
    ~TemporaryHome() { qputenv("HOME", m_previous); }
    QString path() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
    QByteArray m_previous;
};

// In the print dialog, printing to a PDF file, whatever printers this machine has: the file's
// name as the dialog suggests it.
inline QString chooseToPrintToAFile(QPrintDialog* dialog)
{
    for (QComboBox* printers : dialog->findChildren<QComboBox*>(QStringLiteral("printers")))
        for (int i = 0; i < printers->count(); ++i)
            if (printers->itemText(i).contains(QStringLiteral("PDF")))
                printers->setCurrentIndex(i);
    QString target;
    for (QLineEdit* field : dialog->findChildren<QLineEdit*>(QStringLiteral("filename")))
        target = field->text();
    return target;
}
