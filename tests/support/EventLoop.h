#pragma once

#include <QEventLoop>
#include <QTimer>

#include <functional>

// How long a test waits for what it expects to come: far longer than it takes here, so that the
// tests hold on a classroom machine several times slower. A wait ends as soon as its event comes;
// only a failing test waits this long.
inline constexpr int EventTimeoutMs = 60000;

// Waits until the condition holds, or the time is up, with the event loop running freely.
// QTest::qWaitFor sleeps between its looks at the condition, and every step of a page's load
// (the engine's work in the program's own event loop, many times over) waits for that sleep:
// a lecture would take seconds instead of a tenth of one.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    look.start();
    deadline.start(timeoutMs);
    loop.exec();
    return condition();
}

// Lets the event loop run for that long: for a check that something does not happen.
inline void runEventLoop(int ms)
{
    waitUntil([] { return false; }, ms);
}
