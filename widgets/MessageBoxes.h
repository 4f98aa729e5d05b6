#pragma once

#include <QString>

// A modal message: the caption, the text word-wrapped, no icon, one "OK" that Enter and Esc
// both press. Returns when it is closed.
void showMessageBox(const QString& caption, const QString& text);

// A modal error report: the caption, the stop icon, the text and one "OK".
void showErrorBox(const QString& caption, const QString& text);
