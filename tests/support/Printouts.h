#pragma once

#include <QApplication>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <functional>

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

// Runs what the test does with a modal dialog once it is up, and closes it if the test did not.
template <typename Dialog>
void whenShown(std::function<void(Dialog*)> handle)
{
    auto* poll = new QTimer;
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, [poll, handle] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        handle(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start();
}

