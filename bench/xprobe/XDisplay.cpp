/*
 * Watches the windows of an X screen and sends input to it over one connection. Events come in
 * through pump, which stamps each with the clock at the moment it is read and hands it to handle;
 * handle writes them into the window records in m_windows, and the queries and waits work from
 * those records. Nothing is recorded while no one pumps, so the waits, and the pauses within click
 * and key, go through pump. Records are not erased, even when a window is destroyed, so pointers
 * and ids handed out earlier keep working.
 */
#include "bench/xprobe/XDisplay.h"

#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <poll.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

Display::Display(bool verbose, const volatile std::sig_atomic_t& interrupted)
    : m_interrupted(interrupted), m_verbose(verbose)
{
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection)) {
        // The destructor does not run for an object whose construction did not finish, so the
        // connection is closed here first.
        xcb_disconnect(m_connection);
        fail("cannot connect to the X display (is DISPLAY set?)");
    }
    // Steps to the screen that the display name selected; its root is the parent of the top-level
    // windows watched below.
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    m_root = it.data->root;

    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(m_connection, &xcb_test_id);
    if (!damage || !damage->present || !xtest || !xtest->present) {
        xcb_disconnect(m_connection);
        fail(!damage || !damage->present ? "the X server has no DAMAGE extension"
                                         : "the X server has no XTEST extension");
    }
    // The server assigns extension event numbers at run time; handle adds XCB_DAMAGE_NOTIFY to
    // this base to recognise damage.
    m_damageEvent = damage->first_event;
    // The DAMAGE protocol wants the version exchanged before its other requests; the answer itself
    // is not used.
    free(xcb_damage_query_version_reply(m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr));

    // On the root, this mask reports the creation, mapping, unmapping and destruction of its
    // direct children.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    m_netWmName = atom("_NET_WM_NAME");
    m_utf8 = atom("UTF8_STRING");
    xcb_flush(m_connection);
}

Display::~Display()
{
    // Closing the connection also ends the damage objects on the server, whose ids are not kept.
    xcb_disconnect(m_connection);
}

void Display::log(const char* format, ...)
{
    if (!m_verbose)
        return;
    std::fprintf(stderr, "[%9.3f] ", now() - m_logOrigin);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

// Returns after one batch of events or when the time is up, whichever comes first, so callers that
// need a state or a full delay call it in a loop.
void Display::pump(double until)
{
    for (;;) {
        bool handled = false;
        // The queue is emptied before any sleep: waiting for a reply elsewhere may already have
        // read events off the socket, and poll would not wake for those.
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            handle(event, now());
            free(event);
            handled = true;
        }
        if (xcb_connection_has_error(m_connection))
            fail("lost the X connection");
        if (m_interrupted)
            fail("interrupted");
        const double left = until - now();
        if (handled || left <= 0)
            return;
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        // The 50 ms cap bounds the time until m_interrupted is looked at again. Rounding up turns
        // a rest of 0.3 ms into 1 ms, where 0 would spin. The result is not needed: data, a
        // timeout and a signal all lead back to the top.
        poll(&fd, 1, static_cast<int>(std::ceil(std::min(left, 50.0))));
    }
}

void Display::pumpUntil(double until)
{
    while (now() < until)
        pump(until);
}

bool Display::waitFor(const std::function<bool()>& condition, double timeoutMs)
{
    const double deadline = now() + timeoutMs;
    for (;;) {
        // Tested before the deadline, so a timeout of 0 still tests once and a condition met
        // during the last pump counts.
        if (condition())
            return true;
        if (now() >= deadline)
            return false;
        // Short steps, so that a condition which changes without an X event is noticed within
        // about 5 ms.
        pump(std::min(deadline, now() + 5));
    }
}

std::string Display::title(Window& window)
{
    // Asked of the server once per record, an empty answer included; later calls cost no round
    // trip.
    if (!window.title)
        window.title = fetchTitle(window.id);
    return *window.title;
}

Window* Display::mappedWindow(double since, const std::string* title)
{
    Window* best = nullptr;
    for (auto& [id, window] : m_windows) {
        // Written as a negated comparison because NaN, for a window never mapped, fails every
        // comparison and is skipped this way.
        if (!window.viewable || !(window.mapped >= since))
            continue;
        if (title && this->title(window) != *title)
            continue;
        if (!best || window.mapped < best->mapped)
            best = &window;
    }
    return best;
}

Window* Display::waitMapped(double since, double timeoutMs, const std::string* title)
{
    Window* found = nullptr;
    // The condition stores its latest result in found, so a timeout leaves null there.
    waitFor([&] { return (found = mappedWindow(since, title)) != nullptr; }, timeoutMs);
    return found;
}

Window* Display::waitShown(double since, double timeoutMs, const std::string* title, double quiet)
{
    Window* found = nullptr;
    waitFor(
        [&] {
            // Looked up anew on each turn: when the earliest window is taken down before painting,
            // the next candidate takes its place.
            found = mappedWindow(since, title);
            return found && !std::isnan(firstDamage(*found, found->mapped));
        },
        timeoutMs);
    if (found)
        settle(found->id, found->mapped, quiet, timeoutMs);
    return found;
}

int Display::countMapped(double since, const std::string& title)
{
    int count = 0;
    // Windows no longer shown count too. One mapped twice counts once, since its record keeps only
    // the latest map time.
    for (auto& [id, window] : m_windows)
        if (window.mapped >= since && this->title(window) == title)
            ++count;
    return count;
}

Window* Display::latestWindow(const std::string& title)
{
    Window* latest = nullptr;
    for (auto& [id, window] : m_windows)
        if (window.viewable && this->title(window) == title && (!latest || window.mapped > latest->mapped))
            latest = &window;
    return latest;
}

double Display::firstContentPaint(xcb_window_t id, double since, const Rect& area, double timeoutMs)
{
    // Goes through the damage records one by one, seen being the number already looked at. With
    // since 100 and records at 90, 105 and 130, the first is passed over; if the picture is flat
    // after 105 and not after 130, the result is 130. The id must have a record, as at() throws
    // otherwise.
    for (size_t seen = 0;;) {
        if (!waitFor([&] { return m_windows.at(id).damage.size() > seen; }, timeoutMs))
            return NAN;
        const DamageRecord damage = m_windows.at(id).damage[seen++];
        if (!(damage.t >= since))
            continue;
        // Shows the window at this moment, which may already include painting whose damage event
        // has not been read yet.
        const Picture picture = grab(id, area);
        log("picture after damage %zu: %s", seen, picture.uniform ? "uniform" : "content");
        if (picture.valid && !picture.uniform)
            return damage.t;
    }
}

double Display::settle(xcb_window_t id, double since, double quiet, double timeoutMs,
                       const std::function<bool()>& accept)
{
    // Fixed before since moves on below, so rejected bursts do not extend the wait.
    const double deadline = since + timeoutMs;
    for (;;) {
        const Window& window = m_windows.at(id);
        const double last = lastDamage(window, since);
        const double t = now();
        // With quiet 300 and damage at 1000, 1100 and 1250, this holds from 1550 on and the result
        // is 1250. It comes before the deadline test, so painting that has settled by then still
        // counts.
        if (!std::isnan(last) && t - last >= quiet) {
            if (!accept || accept())
                return last;
            // Not there yet: wait for the next burst.
            since = last + 1e-6;
            continue;
        }
        // Out of time: without accept, the last damage is returned even if painting goes on; with
        // accept, NaN says that no quiet moment passed.
        if (t >= deadline)
            return std::isnan(last) ? NAN : (accept ? NAN : last);
        // Sleeps until the quiet span could be complete; new damage ends the pump early and the
        // span is worked out again. The floor of 1 ms keeps the loop from spinning when rounding
        // puts the wake time at or before t.
        const double wake = std::isnan(last) ? deadline : std::min(deadline, last + quiet);
        pump(std::max(wake, t + 1));
    }
}

double Display::firstDamage(const Window& window, double since)
{
    // Records are appended in the order they were read, so the first match is the earliest.
    for (const DamageRecord& d : window.damage)
        if (d.t >= since)
            return d.t;
    return NAN;
}

double Display::lastDamage(const Window& window, double since)
{
    double last = NAN;
    for (const DamageRecord& d : window.damage)
        if (d.t >= since)
            last = d.t;
    return last;
}

std::pair<int, int> Display::origin(xcb_window_t window)
{
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr);
    // No reply, as for a window that is gone, gives the screen's corner.
    if (!reply)
        return {0, 0};
    std::pair<int, int> origin{reply->dst_x, reply->dst_y};
    free(reply);
    return origin;
}

Picture Display::grab(xcb_window_t window, const Rect& r)
{
    Picture picture;
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(r.x),
                      static_cast<int16_t>(r.y), static_cast<uint16_t>(r.w), static_cast<uint16_t>(r.h), ~0u),
        nullptr);
    // The server refuses a window that is not viewable or an area reaching outside it; valid then
    // stays false while uniform is true, so valid must be tested first.
    if (!reply)
        return picture;
    const uint8_t* data = xcb_get_image_data(reply);
    const int length = xcb_get_image_data_length(reply);
    uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < length; ++i) {
        hash = (hash ^ data[i]) * 1099511628211ull;
        // Compares each byte with the same channel of the first pixel, taking four bytes per
        // pixel: byte 9 is held against byte 1. The fourth byte of a pixel is left out here but
        // does enter the hash.
        if (i >= 4 && (i % 4) != 3 && data[i] != data[i % 4])
            picture.uniform = false;
    }
    picture.hash = hash;
    picture.valid = true;
    free(reply);
    return picture;
}

void Display::move(int x, int y)
{
    // The coordinates are relative to the root, so a point within a window needs its origin added.
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, static_cast<int16_t>(x),
                        static_cast<int16_t>(y), 0);
    xcb_flush(m_connection);
}

double Display::click(int x, int y)
{
    move(x, y);
    // Lets the program take in the motion before the press; the events of the pause are recorded
    // meanwhile.
    sleep(40);
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_flush(m_connection);
    sleep(25);
    // Read before the release is sent, so whatever the release causes is stamped no earlier and is
    // found with this time as since.
    const double released = now();
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_flush(m_connection);
    log("click %d,%d", x, y);
    return released;
}

double Display::key(uint32_t keysym)
{
    // Looked up first, so that its round trip does not count into the time measured from the
    // press.
    const uint8_t code = keyCode(keysym);
    const double pressed = now();
    xcb_test_fake_input(m_connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_flush(m_connection);
    sleep(15);
    xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_flush(m_connection);
    log("key 0x%x", keysym);
    return pressed;
}

xcb_atom_t Display::atom(const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return atom;
}

std::string Display::fetchTitle(xcb_window_t window)
{
    // The UTF-8 title comes first, then the older property. A property of another type returns no
    // bytes and so falls through like an absent one. The length of 1024 is in units of four bytes,
    // so up to 4096 bytes are read.
    for (auto [property, type] : {std::pair{m_netWmName, m_utf8},
                                  std::pair<xcb_atom_t, xcb_atom_t>{XCB_ATOM_WM_NAME, XCB_ATOM_STRING}}) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, property, type, 0, 1024), nullptr);
        if (!reply)
            continue;
        std::string title(static_cast<const char*>(xcb_get_property_value(reply)),
                          static_cast<size_t>(xcb_get_property_value_length(reply)));
        free(reply);
        if (!title.empty())
            return title;
    }
    return {};
}

uint8_t Display::keyCode(uint32_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const uint8_t first = setup->min_keycode;
    const int count = setup->max_keycode - first + 1;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, first, static_cast<uint8_t>(count)), nullptr);
    if (!reply)
        fail("no keyboard mapping");
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    const int per = reply->keysyms_per_keycode;
    uint8_t found = 0;
    // The table has one row of per keysyms for each keycode. With first 8 and per 7, entry 100 is
    // row 14, column 2, hence keycode 22. Zero can stand for not found because X keycodes start at
    // 8.
    for (int i = 0; i < count && !found; ++i)
        for (int j = 0; j < per && !found; ++j)
            if (syms[i * per + j] == keysym)
                found = static_cast<uint8_t>(first + i);
    free(reply);
    if (!found)
        fail("no key for keysym " + std::to_string(keysym));
    return found;
}

void Display::handle(xcb_generic_event_t* event, double t)
{
    // The top bit only marks events sent by another client, so it is masked off.
    const uint8_t type = event->response_type & 0x7f;
    if (type == 0)
        return; // an error, e.g. a window that went away before its damage object was made
    if (type == m_damageEvent + XCB_DAMAGE_NOTIFY) {
        auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(event);
        auto it = m_windows.find(e->drawable);
        if (it != m_windows.end()) {
            it->second.damage.push_back({t, {e->area.x, e->area.y, e->area.width, e->area.height}});
            log("damage 0x%x %dx%d+%d+%d", e->drawable, e->area.width, e->area.height, e->area.x, e->area.y);
        }
        return;
    }
    switch (type) {
    case XCB_CREATE_NOTIFY: {
        auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
        if (e->parent != m_root)
            break;
        Window& window = m_windows[e->window];
        // The server may reuse the id of a destroyed window; the old times, title and damage must
        // not carry over.
        window = Window{};
        window.id = e->window;
        window.created = t;
        // Made before the window can be mapped, so no painting is missed.
        xcb_damage_create(m_connection, xcb_generate_id(m_connection), e->window,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        // Requests are buffered, and one left in the buffer would let the window paint unwatched.
        xcb_flush(m_connection);
        log("create 0x%x %dx%d+%d+%d", e->window, e->width, e->height, e->x, e->y);
        break;
    }
    case XCB_MAP_NOTIFY: {
        auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
        auto it = m_windows.find(e->window);
        if (it != m_windows.end()) {
            // A window mapped again gets a new time but keeps its earlier damage, so readers pass
            // a since to tell the two apart.
            it->second.mapped = t;
            it->second.viewable = true;
            log("map 0x%x", e->window);
        }
        break;
    }
    case XCB_UNMAP_NOTIFY: {
        auto* e = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
        auto it = m_windows.find(e->window);
        if (it != m_windows.end()) {
            it->second.unmapped = t;
            it->second.viewable = false;
            log("unmap 0x%x", e->window);
        }
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        auto* e = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
        auto it = m_windows.find(e->window);
        if (it != m_windows.end()) {
            it->second.destroyed = t;
            it->second.viewable = false;
        }
        break;
    }
    default:
        break;
    }
}
