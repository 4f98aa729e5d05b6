#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

class Application;

// What must be settled before the application object or any thread exists, from the process's
// own ids and environment: whether the web engine's sandbox can run, the window system on a
// Wayland desktop, the engine's accessibility. First thing in main().
void prepareProcess(int argc, char** argv);

// Makes the application object ready for the screens: the default font and the icon.
void prepareApplication(Application& application);

// Makes the welcome screen, the main screen, and adds the others to be made in the program's
// order (About, lectures, the quiz menu and the three quizzes, each of which starts its run as it
// is made) as soon as the welcome screen is painted, or when one is needed before that. Each
// screen, as it is made, is connected through the navigation table. A quiz asks the questions of
// the course folder's own tests where it has them: "Заготовки/Тесты" beside the executable, or,
// for a test, courseFolder.
void createScreens(Application& application);
void createScreensForCourse(Application& application, const QByteArray& courseFolder);

using ScreenMaker = std::function<void(Application&)>;

// The steps of the start-up, for whoever times them.
enum class StartupStep { ProcessPrepared, ApplicationMade, ApplicationPrepared, ScreensCreated };
using StepFunction = std::function<void(StartupStep)>;

// The start-up of the program, and of everything that runs it in-process: the process prepared,
// the application object with its font and icon, the screens. An error in making the screens is
// shown in the error box, and ends the program. The main screen is not shown yet.
std::unique_ptr<Application> startProgram(int& argc, char** argv,
                                          const ScreenMaker& makeScreens = createScreens,
                                          const StepFunction& stepDone = {});

// Shows the main screen as the program does, and returns once it is painted and the other screens
// have been made: for tools and tests that work with the screens from outside the program's own
// loop. False when the program has ended instead.
bool showProgram(Application& application);

// The whole program: start-up, the main screen, the event loop, the end. An error that escapes
// start-up is shown in the error box, and the program ends. Always returns 0.
int runProgram(int argc, char** argv, const ScreenMaker& makeScreens = createScreens,
               const StepFunction& stepDone = {});
