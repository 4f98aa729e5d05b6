#pragma once

#include <QString>

// The web engine shows every page in a sandboxed process. Whether that sandbox can run is decided
// once, at the very start of the program, from who runs it.
namespace EngineSandbox {

// The user and group ids of the process: real, effective, saved.
struct Ids
{
    unsigned ruid = 0, euid = 0, suid = 0;
    unsigned rgid = 0, egid = 0, sgid = 0;
};

enum class Decision {
    On,        // an ordinary user: the sandbox stays on
    Off,       // the superuser: the engine refuses its sandbox there, so it is switched off
    Impossible // ids that differ (a set-user-id or set-group-id start): the engine runs neither way
};

Decision decide(const Ids& ids);

// Decides for this process and, for the superuser, switches the sandbox off, saying so in one
// line on standard error. Call it first thing in main(), before the application object or any
// thread exists: it changes the environment. A user's own QTWEBENGINE_DISABLE_SANDBOX stands.
void prepare(const char* programName);

// The decision prepare() took, and whether the sandbox is on for the engine.
Decision decision();
bool isOn();

// Whether this process may make the namespaces the engine's sandbox needs (a new user, process
// and network namespace). Some systems forbid them to ordinary users; the engine would then stop
// the whole program at its first page.
bool canCreateNamespaces();

// What the student is told when the engine cannot run here, and what an administrator can do.
QString refusal();

} // namespace EngineSandbox
