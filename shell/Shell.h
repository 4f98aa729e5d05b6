#pragma once

#include "quiz/QuizRun.h"

#include <QString>

class ScreenWindow;

// Hides the screen the button is on and shows the target, which comes to the front and takes
// the focus. Nothing else passes between screens: the target shows the state it last had.
void switchTo(ScreenWindow* from, ScreenWindow* target);

// Closes the main screen, which ends the program.
void closeMain();

// Ends the program from any screen once the current click has been handled.
void endProgram();

// A modal message with the application's title as caption; returns once it is closed.
void showNotice(const QString& text);

// Replaces what showNotice does, for tests; an empty function restores the real message box.
// Returns the function that was in place.
NoticeFunction setNoticeFunction(NoticeFunction notice);
