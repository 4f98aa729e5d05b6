#pragma once

#include "support/ModalDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <utility>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The number of pages of a PDF file, as poppler's pdfinfo counts them; 0 where it reads none.
inline int pdfPages(const QString& file)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {file});
    if (!pdfinfo.waitForFinished(20000) || pdfinfo.exitCode() != 0)
        return 0;
    for (const QByteArray& line : pdfinfo.readAllStandardOutput().split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return 0;
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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

// A file that keeps its contents whoever writes to it, as long as this lives: read-only for a
// user, and for root, who writes over read-only files, unchangeable (the file system's immutable
// flag). isProtected() says whether that took.
class ProtectedFile
{
public:
    ProtectedFile(const QString& path, const QByteArray& content) : m_path(QFile::encodeName(path))
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return;
        file.close();
        if (::chmod(m_path.constData(), 0444) != 0)
            return;
        m_protected = ::geteuid() != 0 || setImmutable(true);
    }
    ~ProtectedFile()
    {
        if (::geteuid() == 0)
            setImmutable(false);
        ::chmod(m_path.constData(), 0644);
    }
    bool isProtected() const { return m_protected; }

private:
    bool setImmutable(bool on)
    {
        const int descriptor = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        const bool done = descriptor >= 0 && ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0 &&
                          (flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL,
                           ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0);
        if (descriptor >= 0)
            ::close(descriptor);
        return done;
    }

    QByteArray m_path;
    bool m_protected = false;
};
