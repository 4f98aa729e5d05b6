#pragma once

#include <QString>

// The application's title, made from the executable's file name: the name without its folder,
// cut at its first '.', every character after the first in lower case ("ABC.EXE" gives "Abc").
QString applicationTitle(const QString& executablePath);

// The text of an error report: the message, with a '.' appended when the message is not empty
// and its last character sorts above '.'.
QString errorText(const QString& message);
