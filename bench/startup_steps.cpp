// Where the time to the first painted welcome screen goes, step by step, inside the real
// program's start-up: the process's preparation, the application object, its fonts and icon,
// the welcome screen, showing it until its window is painted, and then, after the first paint,
// the other screens. Each step is printed as "step_NAME_ms V", counted from the one before;
// "total_ms" is from the start of main to the painted window. The program runs as it always
// does (runProgram); the bench only listens to its steps, and ends it once every screen is made.
//
//   zoo_bench_startup
#include "app/Startup.h"
#include "shell/Application.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

QElapsedTimer g_clock;
qint64 g_last = 0;

void step(const char* name)
{
    const qint64 now = g_clock.nsecsElapsed();
    std::printf("step_%s_ms %.3f\n", name, static_cast<double>(now - g_last) / 1e6);
    g_last = now;
}

void listen(StartupStep done)
{
    switch (done) {
    case StartupStep::ProcessPrepared:
        step("prepare_process");
        break;
    case StartupStep::ApplicationMade:
        step("application_object");
        break;
    case StartupStep::ApplicationPrepared:
        step("font_and_icon");
        break;
    case StartupStep::ScreensCreated: {
        step("welcome_screen");
        Application* app = Application::instance();
        Navigator& navigator = app->navigator();
        QObject::connect(&navigator, &Navigator::mainScreenPainted, app, [] {
            step("show_and_paint");
            std::printf("total_ms %.3f\n", static_cast<double>(g_clock.nsecsElapsed()) / 1e6);
        });
        QObject::connect(&navigator, &Navigator::screensMade, app, [app] {
            step("other_screens_after_paint");
            app->endProgram();
        });
        break;
    }
    }
}

} // namespace

int main(int argc, char** argv)
{
    g_clock.start();
    runProgram(argc, argv, createScreens, listen);
    std::fflush(stdout);
    return 0;
}
