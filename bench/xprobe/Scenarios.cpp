#include "bench/xprobe/Scenarios.h"

#include "bench/xprobe/Probe.h"
#include "bench/xprobe/ProgramUnderTest.h"
#include "bench/xprobe/XDisplay.h"
#include "screens/ScreenPlaces.h"
#include "tools/ProcessTree.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <tuple>
#include <vector>

double Options::number(const std::string& name, double fallback) const
{
    auto it = values.find(name);
    return it == values.end() ? fallback : std::atof(it->second.c_str());
}

std::string Options::text(const std::string& name, const std::string& fallback) const
{
    auto it = values.find(name);
    return it == values.end() ? fallback : it->second;
}

namespace {

// A screen's client area as designed: where the probe looks for its first paint. The baselines
// copy the welcome and lectures screens' places, so the same areas hold for them.
Rect clientArea(const ScreenPlace& place)
{
    const DesignedRect client = place.client();
    return {client.x, client.y, client.width, client.height};
}

// With --shots PREFIX, saves the whole screen as PREFIX-NAME.png (ImageMagick's import), to check
// by eye what was measured.
void saveScreen(const Options& options, const char* name)
{
    if (!options.flag("shots"))
        return;
    const std::string command =
        "import -window root '" + options.text("shots", "") + "-" + name + ".png' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "zoo_xprobe: could not save the screen\n");
}

// The window that was waited for; the scenario fails with the message given when there is none.
Window* required(Window* window, const std::string& failure)
{
    if (!window)
        fail(failure);
    return window;
}

// Waits for the program's first window to be mapped and prints when it was (map_ms); fails with
// the message given when it never is.
Window& firstWindowMapped(Display& display, const ProgramUnderTest& program, double timeout,
                          const std::string& failure)
{
    display.setLogOrigin(program.started());
    Window* window = required(display.waitMapped(program.started(), timeout), failure);
    printValue("map_ms", window->mapped - program.started());
    return *window;
}

// Start-up and memory at rest: from starting the process to its first window mapped and first
// painted; the process tree's memory `rest` ms after the window was mapped.
int startup(Display& display, const Options& options)
{
    const double quiet = options.number("quiet", 300);
    const double rest = options.number("rest", 2000);
    const double timeout = options.number("timeout", 30000);

    ProgramUnderTest program(options.command, options.text("log", ""));
    const double t0 = program.started();
    printValue("start_at", t0);
    const xcb_window_t id = firstWindowMapped(display, program, timeout, "no window was shown").id;
    const double first =
        display.firstContentPaint(id, display.at(id).mapped, clientArea(ScreenPlaces::Welcome), timeout);
    if (std::isnan(first))
        fail("the window was never painted");
    printValue("paint_ms", first - t0);
    const double settled = display.settle(id, display.at(id).mapped, quiet, timeout);
    printValue("settled_ms", settled - t0);
    saveScreen(options, "started");

    display.pumpUntil(display.at(id).mapped + rest);
    if (!program.isRunning())
        fail("the program ended before its memory could be read");
    printMemory("rest_", ProcessTree::treeMemory(program.pid()));
    return 0;
}

// What a lecture page looks like once painted: not one flat colour, and not what was shown
// before.
std::function<bool()> pagePainted(Display& display, xcb_window_t window, const Rect& view,
                                  const Picture& before)
{
    return [&display, window, view, before] {
        const Picture now = display.grab(window, view);
        return now.valid && !now.uniform && (!before.valid || now.hash != before.hash);
    };
}

// The lectures screen as the probe finds it: its title, the tree's first two rows and the view, in
// client coordinates of the designed layout (options override them for the bare lectures window).
struct LecturesLayout
{
    std::string title;
    int treeX = 0;
    int row1 = 0;
    int row2 = 0;
    Rect view;
};

LecturesLayout lecturesLayout(const Options& options)
{
    return {options.text("lectures-title", ScreenPlaces::Lectures.title),
            static_cast<int>(options.number("tree-x", 60)),
            static_cast<int>(options.number("row1-y", 21)),
            static_cast<int>(options.number("row2-y", 34)),
            {static_cast<int>(options.number("view-x", 225)), 0,
             static_cast<int>(options.number("view-w", 401)),
             static_cast<int>(options.number("view-h", 536))}};
}

// Waits for the program's first window (the welcome screen, or a baseline's start window) and
// clicks «Начать Занятие» on it; returns the moment of the click.
double startLessons(Display& display, const ProgramUnderTest& program, const Options& options, double timeout,
                    const std::string& firstWindow)
{
    display.setLogOrigin(program.started());
    Window* first = required(display.waitShown(program.started(), timeout), firstWindow + " was not shown");
    auto [x, y] = display.origin(first->id);
    return display.click(x + static_cast<int>(options.number("start-x", 292)),
                         y + static_cast<int>(options.number("start-y", 438)));
}

// The lectures screen: «Начать Занятие» on the start window (the welcome screen), the screen
// painted, two seconds on it, then «Лекция №1» in the tree, and later «Лекция №2». The same for
// our program and the bare lectures window.
int lecturesScreen(Display& display, const Options& options)
{
    const double quiet = options.number("quiet", 1000);
    const double timeout = options.number("timeout", 60000);
    const double enter = options.number("enter", 2000);
    const double gap = options.number("gap", 1000);
    const LecturesLayout layout = lecturesLayout(options);
    const std::string& lecturesTitle = layout.title;
    const Rect& view = layout.view;

    ProgramUnderTest program(options.command, options.text("log", ""));
    const double started = startLessons(display, program, options, timeout, "the welcome screen");
    Window* lectures =
        required(display.waitMapped(started, timeout, &lecturesTitle), "the lectures screen was not shown");
    const double entered = lectures->mapped;
    printValue("enter_map_ms", entered - started);
    // The window that stays: the screen may take its first window down and show a new one.
    lectures =
        required(display.waitShown(started, timeout, &lecturesTitle), "the lectures screen was not painted");
    const xcb_window_t id = lectures->id;
    printValue("enter_paint_ms",
               display.firstContentPaint(id, lectures->mapped, clientArea(ScreenPlaces::Lectures), timeout) -
                   started);
    printValue("enter_settled_ms", Display::lastDamage(display.at(id), lectures->mapped) - started);
    display.pumpUntil(entered + enter);
    printValue("enter_windows", display.countMapped(started, lecturesTitle));
    if (!display.at(id).viewable || display.mappedWindow(started, &lecturesTitle) != &display.at(id))
        fail("the lectures screen changed its window again");
    printMemory("entered_", ProcessTree::treeMemory(program.pid()));
    if (options.flag("enter-only"))
        return 0;
    auto [lx, ly] = display.origin(id);

    // A click on a tree row, until the view shows its document: NAME_ms, and NAME_click_at on
    // CLOCK_MONOTONIC.
    const auto openLecture = [&](const std::string& name, int rowY) {
        const Picture before = display.grab(id, view);
        const double clicked = display.click(lx + layout.treeX, ly + rowY);
        const double painted =
            display.settle(id, clicked, quiet, timeout, pagePainted(display, id, view, before));
        printValue(name + "_ms", painted - clicked);
        printValue(name + "_click_at", clicked);
        saveScreen(options, name.c_str());
    };
    openLecture("lecture1", layout.row1);
    display.sleep(gap);
    openLecture("lecture2", layout.row2);
    printMemory("lecture_", ProcessTree::treeMemory(program.pid()));
    return 0;
}

// The whole way to the first lecture as fast as the student can go: «Начать Занятие», then
// «Лекция №1» as soon as the tree is painted, until the document is painted. A screen may make
// its window anew on the way (a window that gets OpenGL content): the document is waited for in
// whichever window with the title is shown.
int lecturesPath(Display& display, const Options& options)
{
    const double quiet = options.number("quiet", 1000);
    const double timeout = options.number("timeout", 60000);
    const LecturesLayout layout = lecturesLayout(options);
    const std::string& title = layout.title;
    const Rect& view = layout.view;

    ProgramUnderTest program(options.command, options.text("log", ""));
    const double started = startLessons(display, program, options, timeout, "the start window");
    Window* lectures =
        required(display.waitMapped(started, timeout, &title), "the lectures screen was not shown");
    const xcb_window_t id = lectures->id;
    const double entered =
        display.firstContentPaint(id, lectures->mapped, clientArea(ScreenPlaces::Lectures), timeout);
    if (std::isnan(entered))
        fail("the lectures screen was not painted");
    printValue("path_enter_paint_ms", entered - started);
    auto [lx, ly] = display.origin(id);
    const double clicked = display.click(lx + layout.treeX, ly + layout.row1);
    printValue("path_click_ms", clicked - started);

    // The end of the last burst of painting after which the view shows a document.
    const double deadline = clicked + timeout;
    double since = clicked;
    double painted = NAN;
    while (std::isnan(painted)) {
        if (now() >= deadline)
            fail("the document was not painted");
        Window* shown = display.latestWindow(title);
        const double last = shown ? Display::lastDamage(*shown, since) : NAN;
        if (!std::isnan(last) && now() - last >= quiet) {
            const Picture picture = display.grab(shown->id, view);
            if (picture.valid && !picture.uniform)
                painted = last;
            else
                since = last + 1e-6;
            continue;
        }
        display.pump(std::min(deadline, now() + 5));
    }
    printValue("path_ms", painted - started);
    printValue("path_windows", display.countMapped(started, title));
    saveScreen(options, "path");
    return 0;
}

// The bare web view: its cold load from process start to the page painted, then the second file
// it loads when it gets the key N.
int lecturesBare(Display& display, const Options& options)
{
    const double quiet = options.number("quiet", 1000);
    const double timeout = options.number("timeout", 60000);
    const double gap = options.number("gap", 1000);

    ProgramUnderTest program(options.command, options.text("log", ""));
    const double t0 = program.started();
    const xcb_window_t id = firstWindowMapped(display, program, timeout, "the bare view was not shown").id;
    const Rect view{0, 0, static_cast<int>(options.number("view-w", 401)),
                    static_cast<int>(options.number("view-h", 536))};
    const double painted = display.settle(id, t0, quiet, timeout, pagePainted(display, id, view, {}));
    printValue("cold_ms", painted - t0);
    saveScreen(options, "cold");
    printMemory("lecture_", ProcessTree::treeMemory(program.pid()));

    display.sleep(gap);
    auto [x, y] = display.origin(id);
    display.move(x + view.w / 2, y + view.h / 2);
    display.sleep(40);
    const Picture before = display.grab(id, view);
    const double pressed = display.key(KeysymN);
    const double second = display.settle(id, pressed, quiet, timeout, pagePainted(display, id, view, before));
    printValue("second_ms", second - pressed);
    saveScreen(options, "second");
    return 0;
}

// The final test answered from its first question to its grade: «Далее», the verdict box, Enter,
// the next question. With --ours the way there goes through the program's screens.
int quiz(Display& display, const Options& options)
{
    const double timeout = options.number("timeout", 30000);
    const double quiet = options.number("quiet", 150);
    const int answers = static_cast<int>(options.number("answers", 40));
    const std::string testTitle = options.text("test-title", ScreenPlaces::FinalQuiz.title);
    const std::string boxTitle = options.text("box-title", "Зоотехния");

    ProgramUnderTest program(options.command, options.text("log", ""));
    display.setLogOrigin(program.started());
    Window* first = required(display.waitShown(program.started(), timeout), "no window was shown");

    if (options.flag("ours")) {
        // Welcome → lectures → test menu → final test, by the buttons a student uses.
        const std::vector<std::tuple<std::string, int, int>> steps{{ScreenPlaces::Lectures.title, 292, 438},
                                                                   {ScreenPlaces::QuizMenu.title, 308, 560},
                                                                   {ScreenPlaces::FinalQuiz.title, 24, 348}};
        Window* from = first;
        for (const auto& [title, x, y] : steps) {
            auto [fx, fy] = display.origin(from->id);
            const double clicked = display.click(fx + x, fy + y);
            Window* next = required(display.waitShown(clicked, timeout, &title),
                                    "the screen «" + title + "» was not shown");
            from = next;
        }
    }
    Window* test =
        required(display.mappedWindow(program.started(), &testTitle), "the test screen was not shown");
    const xcb_window_t testId = test->id;
    auto [tx, ty] = display.origin(testId);

    // The first answer is chosen once; it stays chosen from question to question.
    double clicked = display.click(tx + static_cast<int>(options.number("radio-x", 40)),
                                   ty + static_cast<int>(options.number("radio-y", 70)));
    display.settle(testId, clicked, 300, 3000);
    saveScreen(options, "test");

    const int nextX = tx + static_cast<int>(options.number("next-x", 124));
    const int nextY = ty + static_cast<int>(options.number("next-y", 344));
    double lastKey = now();
    for (int i = 1; i <= answers; ++i) {
        clicked = display.click(nextX, nextY);
        Window* box = required(display.waitMapped(clicked, timeout, &boxTitle),
                               "no message box after answer " + std::to_string(i));
        const xcb_window_t boxId = box->id;
        display.waitFor([&] { return !std::isnan(Display::firstDamage(display.at(boxId), clicked)); },
                        timeout);
        printValue("box_map_ms", display.at(boxId).mapped - clicked);
        const double verdict = Display::firstDamage(display.at(boxId), clicked) - clicked;
        printValue("verdict_ms", verdict);
        display.settle(boxId, clicked, 30, timeout);
        if (i == 1)
            saveScreen(options, "verdict");

        const double pressed = display.key(KeysymReturn);
        display.waitFor([&] { return !display.at(boxId).viewable; }, timeout);
        printValue("box_close_ms", display.at(boxId).unmapped - pressed);
        lastKey = pressed;
        if (i == answers)
            break;
        const double shown = display.settle(testId, pressed, quiet, timeout);
        printValue("next_ms", shown - pressed);
        printValue("answer_ms", verdict + shown - pressed);
    }

    // After the last answer: "all answered" and the grade, each closed with Enter.
    int extra = 0;
    while (Window* box = display.waitMapped(lastKey, 1500, &boxTitle)) {
        const xcb_window_t boxId = box->id;
        display.waitFor([&] { return !std::isnan(Display::firstDamage(display.at(boxId), lastKey)); },
                        timeout);
        display.settle(boxId, lastKey, 30, timeout);
        if (extra == 0)
            saveScreen(options, "finished");
        lastKey = display.key(KeysymReturn);
        display.waitFor([&] { return !display.at(boxId).viewable; }, timeout);
        ++extra;
    }
    printValue("closing_boxes", extra);
    if (!program.isRunning())
        fail("the program ended during the test");
    return 0;
}

} // namespace

Scenario findScenario(const std::string& name)
{
    static const std::map<std::string, Scenario> scenarios{
        {"startup", startup},
        {"lectures-screen", lecturesScreen},
        {"lectures-path", lecturesPath},
        {"lectures-bare", lecturesBare},
        {"quiz", quiz},
    };
    auto it = scenarios.find(name);
    return it == scenarios.end() ? nullptr : it->second;
}
