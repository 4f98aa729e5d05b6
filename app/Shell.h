#pragma once

#include "testing/TestRun.h"

#include <QString>

class TForm;

// Hides the screen the button is on and shows the target, which comes to the front and takes
// the focus. Nothing else passes between screens: the target shows the state it last had.
void SwitchTo(TForm* from, TForm* target);

// Closes the main screen, which ends the program.
void CloseMain();

// Ends the program from any screen once the current click has been handled.
void EndProgram();

// A modal message with the application's title as caption; returns once it is closed.
void ShowNotice(const QString& text);

// Replaces what ShowNotice does, for tests; an empty function restores the real message box.
// Returns the function that was in place.
NoticeFunction SetNoticeFunction(NoticeFunction notice);
