/*
 * Finds the running program's file and folder as raw bytes and turns byte paths into URLs, using
 * text only where it converts back exactly.
 */
#include "files/FilePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

using namespace Qt::StringLiterals;

QByteArray runningFileBytes()
{
    QByteArray path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink does not report truncation, so a result that fills the buffer is not used.
    if (length > 0 && length < path.size()) {
        path.truncate(length);
        return path;
    }
    return QFile::encodeName(QCoreApplication::applicationFilePath());
}

QByteArray executableFolderBytes()
{
    const QByteArray file = runningFileBytes();
    return file.left(file.lastIndexOf('/') + 1);
}

QString executableFolder()
{
    return QDir::toNativeSeparators(QFile::decodeName(executableFolderBytes()));
}

QUrl urlOfPath(const QByteArray& path)
{
    const QString name = QFile::decodeName(path);
    if (QFile::encodeName(name) == path)
        return QUrl::fromLocalFile(name);
    // A lone byte 0xE9 becomes %E9; slashes stay.
    return QUrl(u"file://"_s + QString::fromLatin1(path.toPercentEncoding("/")), QUrl::StrictMode);
}
