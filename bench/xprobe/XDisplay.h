#pragma once

#include "bench/xprobe/Probe.h"

#include <xcb/xcb.h>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Rect
{
    int x = 0, y = 0, w = 0, h = 0;
};

struct DamageRecord
{
    double t;
    Rect area;
};

// A top-level window as the probe has seen it; times on the probe's clock, NaN for never.
struct Window
{
    xcb_window_t id = 0;
    double created = NAN;
    double mapped = NAN;   // the latest MapNotify
    double unmapped = NAN; // the latest UnmapNotify
    double destroyed = NAN;
    bool viewable = false;
    std::optional<std::string> title;
    std::vector<DamageRecord> damage;
};

// A digest of what a window shows in a rectangle, and whether it is one flat colour.
struct Picture
{
    uint64_t hash = 0;
    bool uniform = true;
    bool valid = false;
};

// The X display the program under test shows its windows on: every new top-level window is
// noted as it is created, mapped and taken down, and a DAMAGE object on it records its painting.
// Input is sent through XTEST.
class Display
{
public:
    // Connects to $DISPLAY. Waiting for events ends with a failure once `interrupted` is set (by
    // a signal handler).
    Display(bool verbose, const volatile std::sig_atomic_t& interrupted);
    ~Display();

    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The verbose log's times count from here (the program's start).
    void setLogOrigin(double origin) { m_logOrigin = origin; }

    // Handles the events that have arrived; when there were none, waits for some until the given
    // time at the latest.
    void pump(double until);
    // Handles events until the given time.
    void pumpUntil(double until);
    void sleep(double ms) { pumpUntil(now() + ms); }
    // Pumps events until the condition holds; false when the time ran out first.
    bool waitFor(const std::function<bool()>& condition, double timeoutMs);

    Window& at(xcb_window_t id) { return m_windows.at(id); }
    std::string title(Window& window);

    // The first top-level window that was mapped at or after the given time and is still shown;
    // with a title, only a window that has it.
    Window* mappedWindow(double since, const std::string* title = nullptr);
    Window* waitMapped(double since, double timeoutMs, const std::string* title = nullptr);
    // A window mapped since the given time that has painted and is still shown: a window that
    // was taken down again before it painted does not count. Waits until its painting settles.
    Window* waitShown(double since, double timeoutMs, const std::string* title = nullptr, double quiet = 300);
    int countMapped(double since, const std::string& title);
    // The window with that title that was mapped last, if it is still shown: the one a screen
    // that made its window anew shows now.
    Window* latestWindow(const std::string& title);

    // The first damage of the window at or after `since` after which the area is not one flat
    // colour: the window's first paint, not the server clearing it to its background. NaN when
    // there is none before the timeout.
    double firstContentPaint(xcb_window_t id, double since, const Rect& area, double timeoutMs);
    // Waits for the window's painting that starts after `since` to settle: no damage for `quiet`
    // ms. Returns the time of the last damage, NaN when nothing was painted before the timeout.
    // With `accept`, a quiet moment only ends the wait when what the window shows passes it; until
    // then more painting is waited for.
    double settle(xcb_window_t id, double since, double quiet, double timeoutMs,
                  const std::function<bool()>& accept = {});

    static double firstDamage(const Window& window, double since);
    static double lastDamage(const Window& window, double since);

    // The client area's top-left corner on the screen.
    std::pair<int, int> origin(xcb_window_t window);
    Picture grab(xcb_window_t window, const Rect& area);

    // Synthetic input through XTEST. A click returns the moment the button was released, which is
    // when the program's buttons and tree act on it; a key, the moment it was pressed.
    void move(int x, int y);
    double click(int x, int y);
    double key(uint32_t keysym);

private:
    void log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    xcb_atom_t atom(const char* name);
    std::string fetchTitle(xcb_window_t window);
    uint8_t keyCode(uint32_t keysym);
    void handle(xcb_generic_event_t* event, double t);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
    xcb_atom_t m_netWmName = 0;
    xcb_atom_t m_utf8 = 0;
    std::map<xcb_window_t, Window> m_windows;
    const volatile std::sig_atomic_t& m_interrupted;
    bool m_verbose = false;
    double m_logOrigin = 0;
};

constexpr uint32_t KeysymReturn = 0xff0d;
constexpr uint32_t KeysymN = 0x006e;
