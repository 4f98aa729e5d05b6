#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Paths as the system names them, in bytes: a name need not be UTF-8 (an archive unpacked with
// the wrong code page), and such a name has no exact text. Shared by everything that finds a file
// beside the program or opens one by its address.

// The running program's own file, through the system's link to it: Qt's application path is
// empty for a folder whose name is not UTF-8, and a link that started the program is not its file.
QByteArray runningFileBytes();

// The running program's folder as the system names it, with its trailing separator.
QByteArray executableFolderBytes();
// The same folder in the system's own form, with its trailing separator.
QString executableFolder();

// The URL of a local path given as bytes: where the bytes have no exact text, percent-encoded
// byte by byte, as the engine reads a file URL.
QUrl urlOfPath(const QByteArray& path);
