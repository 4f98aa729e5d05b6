#pragma once

#include <QStringList>

#include <functional>

class Application;

// What must be settled before the application object or any thread exists, from the process's
// own ids and environment: whether the web engine's sandbox can run, the window system on a
// Wayland desktop, the engine's accessibility. First thing in main().
void prepareProcess(int argc, char** argv);

// Makes the application object ready for the screens: the default font and the icon.
void prepareApplication(Application& application);

// Makes the welcome screen, the main screen, and adds the others to be made in the program's
// order (About, lectures, the quiz menu and the three quizzes, each of which starts its run as it
// is made) as soon as the welcome screen is painted, or when one is needed before that.
void createScreens(Application& application);

// The whole program: preparing the process, start-up, the event loop, the end. An error that
// escapes start-up is shown in the error box, and the program ends. Always returns 0.
int runProgram(int argc, char** argv, const std::function<void(Application&)>& createScreens = createScreens);
