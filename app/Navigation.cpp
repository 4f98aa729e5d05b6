#include "app/Navigation.h"

#include "shell/Application.h"
#include "widgets/Exception.h"

std::optional<ScreenId> destination(ScreenId screen, Way way)
{
    for (const Route& route : NavigationTable)
        if (route.screen == screen && route.way == way)
            return route.target;
    return std::nullopt;
}

namespace {

// Takes the student from a screen on the way he chose, to the screen the table names, and gives
// that screen the place the way carries, if any. A screen that cannot appear leaves the student
// where he is, and says why; it is not asked for the place.
void goOn(Navigator& navigator, ScreenId id, Screen* screen, Way way, const CoursePlace* place)
{
    const std::optional<ScreenId> target = destination(id, way);
    Q_ASSERT(target);
    if (!target)
        return;
    runHandler([&] {
        navigator.show(*target, screen);
        if (auto* shown = navigator.screen<Screen>(*target); shown && place)
            shown->showPlace(*place);
    });
}

} // namespace

void connectScreen(Application& application, ScreenId id, Screen* screen)
{
    Navigator& navigator = application.navigator();
    QObject::connect(screen, &Screen::wayChosen, &navigator,
                     [&navigator, id, screen](Way way) { goOn(navigator, id, screen, way, nullptr); });
    QObject::connect(screen, &Screen::placeChosen, &navigator,
                     [&navigator, id, screen](Way way, const CoursePlace& place) {
                         goOn(navigator, id, screen, way, &place);
                     });
    QObject::connect(screen, &Screen::previousScreenRequested, &navigator,
                     [&navigator, screen] { navigator.returnFrom(screen); });
    QObject::connect(screen, &Screen::endRequested, &application, &Application::endProgram);
    QObject::connect(screen, &Screen::noticeRequested, &application, &Application::notice);
    QObject::connect(screen, &Screen::errorOccurred, &application,
                     qOverload<const QString&>(&Application::reportError));
}
