// Where the time to the first painted welcome screen goes, step by step, inside the real
// program's start-up: the process's preparation, the application object, its fonts and icon,
// the welcome screen, showing it until its window is painted, and then, after the first paint,
// the other screens. Each step is printed as "step_NAME_ms V", counted from the one before;
// "total_ms" is from the start of main to the painted window.
//
//   zoo_bench_startup
#include "app/Startup.h"
#include "shell/Application.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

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

// The welcome screen's window painted: the first expose has been handled.
class Painted : public QObject
{
public:
    explicit Painted(Application& app) : m_app(app) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                step("show_and_paint");
                std::printf("total_ms %.3f\n", static_cast<double>(g_clock.nsecsElapsed()) / 1e6);
                // The program's own posted work after the first paint: the other screens.
                QTimer::singleShot(0, this, [this] {
                    m_app.createPendingScreens();
                    step("other_screens_after_paint");
                    m_app.quit();
                });
            });
        }
        return false;
    }

private:
    Application& m_app;
};

} // namespace

int main(int argc, char** argv)
{
    g_clock.start();
    prepareProcess(argc, argv);
    step("prepare_process");
    Application app(argc, argv);
    step("application_object");
    prepareApplication(app);
    step("font_and_icon");
    createScreens(app);
    step("welcome_screen");
    Painted painted(app);
    ScreenWindow* welcome = app.mainScreen();
    welcome->show();
    welcome->windowHandle()->installEventFilter(&painted);
    app.exec();
    std::fflush(stdout);
    return 0;
}
