#include "app/DesktopSession.h"

#include "files/RegularFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#if defined(Q_OS_LINUX)
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// Sets a variable for Qt or the engine unless the user has set it already.
[[maybe_unused]] void setDefault(const char* name, const char* value)
{
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, value);
}

#if defined(Q_OS_LINUX)
// The address of a bus that D-Bus's autolaunch started earlier for this machine and display and
// that still runs, as dbus-launch notes it in the home folder ("<machine id>-<display>"); empty
// where there is none. A note of another display, or whose process is no bus any more (its number
// taken again), is no bus of this session.
QByteArray autolaunchedBusAddress()
{
    QByteArray display = qgetenv("DISPLAY");
    if (const qsizetype colon = display.lastIndexOf(':'); colon >= 0) {
        if (const qsizetype screen = display.indexOf('.', colon); screen >= 0)
            display.truncate(screen);
    }
    if (display.startsWith(':'))
        display.remove(0, 1);
    if (display.isEmpty())
        return {};
    // Each read on the window's thread, before any window: only regular files of the size such a
    // note has, so that a pipe or a device in their place can neither hold nor swell the start.
    constexpr qint64 MaxMachineIdBytes = 256;
    constexpr qint64 MaxNoteBytes = 4096;
    constexpr qint64 MaxCommandBytes = 256;
    for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        const QByteArray machine =
            RegularFile::contents(path, MaxMachineIdBytes).value_or(QByteArray()).trimmed();
        if (machine.isEmpty())
            continue;
        const std::optional<QByteArray> note = RegularFile::contents(
            QFile::encodeName(QDir::homePath()) + "/.dbus/session-bus/" + machine + '-' + display,
            MaxNoteBytes);
        if (!note)
            continue;
        QByteArray address;
        pid_t pid = 0;
        for (const QByteArray& line : note->split('\n')) {
            if (line.startsWith("DBUS_SESSION_BUS_ADDRESS="))
                address = line.mid(int(sizeof "DBUS_SESSION_BUS_ADDRESS=") - 1).trimmed();
            else if (line.startsWith("DBUS_SESSION_BUS_PID="))
                pid = line.mid(int(sizeof "DBUS_SESSION_BUS_PID=") - 1).toInt();
        }
        if (address.size() > 1 && address.startsWith('\'') && address.endsWith('\''))
            address = address.mid(1, address.size() - 2);
        if (!address.isEmpty() && pid > 0 &&
            RegularFile::contents("/proc/" + QByteArray::number(pid) + "/comm", MaxCommandBytes)
                    .value_or(QByteArray())
                    .trimmed() == "dbus-daemon")
            return address;
    }
    return {};
}

// Whether the session has a D-Bus session bus that D-Bus finds by itself: the address in the
// environment, or the user's bus in the runtime folder.
bool hasSessionBus()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat bus = {};
    if (!runtime.isEmpty() && ::stat((runtime + "/bus").constData(), &bus) == 0 && S_ISSOCK(bus.st_mode) &&
        bus.st_uid == ::geteuid())
        return true;
    return false;
}
#endif

} // namespace

void prepareDesktopSession()
{
#if defined(Q_OS_LINUX)
    // On a Wayland desktop the screens go through XWayland, which every such desktop provides:
    // there they open where they were designed to and the quiz menu's black letters stay
    // see-through. A Wayland client may neither place its windows nor make them see-through.
    // Without XWayland (no DISPLAY) Qt's own choice stands; a user's QT_QPA_PLATFORM always does.
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && qEnvironmentVariableIsSet("DISPLAY"))
        setDefault("QT_QPA_PLATFORM", "xcb");
    // The engine tells a screen reader what a page holds only when asked to; it costs nothing
    // while no reader listens.
    setDefault("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    // Without a session bus, the first part of Qt or of the engine to ask for one would have
    // D-Bus autolaunch one (dbus-launch and a dbus-daemon) that stays after the program has ended.
    // So the program always gives D-Bus an address and never lets it autolaunch: the bus
    // autolaunched earlier for this display, by the address noted for it, or else an address of
    // no bus at all. Where there is a bus nothing changes: a screen reader reaches the program
    // through it.
    if (!hasSessionBus()) {
        const QByteArray autolaunched = autolaunchedBusAddress();
        qputenv("DBUS_SESSION_BUS_ADDRESS", autolaunched.isEmpty() ? QByteArray("disabled:") : autolaunched);
    }
#endif
}

bool hasDisplay()
{
#if defined(Q_OS_LINUX)
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
#else
    return true;
#endif
}
