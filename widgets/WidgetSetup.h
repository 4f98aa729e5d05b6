#pragma once

// What every window of the program relies on, for the whole run: Qt's own texts in Russian (the
// print dialog, a text field's or a text's menu, as everything else) and what a screen reader
// learns of our widgets (Accessibility.h). Made once, by the start-up, before the first widget,
// after the application object; a test that makes widgets without the program's start-up calls
// it as the start-up does.
void prepareWidgets();
