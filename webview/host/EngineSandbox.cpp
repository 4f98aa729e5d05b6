#include "webview/host/EngineSandbox.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#if defined(Q_OS_LINUX)
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace EngineSandbox {

namespace {
Decision g_decision = Decision::On;
bool g_prepared = false;
} // namespace

Decision decide(const Ids& ids)
{
    const bool sameUser = ids.ruid == ids.euid && ids.euid == ids.suid;
    const bool sameGroup = ids.rgid == ids.egid && ids.egid == ids.sgid;
    if (!sameUser || !sameGroup)
        return Decision::Impossible;
    return ids.euid == 0 ? Decision::Off : Decision::On;
}

void prepare(const char* programName)
{
    g_prepared = true;
#if defined(Q_OS_LINUX)
    Ids ids;
    uid_t r, e, s;
    gid_t gr, ge, gs;
    getresuid(&r, &e, &s);
    getresgid(&gr, &ge, &gs);
    ids = {r, e, s, gr, ge, gs};
    g_decision = decide(ids);
    if (g_decision == Decision::Off && !std::getenv("QTWEBENGINE_DISABLE_SANDBOX")) {
        ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
        std::fprintf(stderr, "%s: запуск от имени root, песочница движка веб-страниц отключена\n",
                     programName);
    }
#else
    Q_UNUSED(programName);
#endif
}

Decision decision()
{
    return g_decision;
}

bool isOn()
{
    return g_prepared && g_decision == Decision::On &&
           !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
}

bool canCreateNamespaces()
{
#if defined(Q_OS_LINUX)
    // Tried in a child of its own, so that this process stays as it is. The child does nothing
    // but the one system call between fork and exit.
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0)
        ::_exit(::unshare(CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNET) == 0 ? 0 : 1);
    int status = 0;
    pid_t waited;
    do
        waited = ::waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    return waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
#else
    return true;
#endif
}

QString refusal()
{
    if (g_decision == Decision::Impossible)
        return u"Лекции не удаётся открыть: программа запущена с правами другого пользователя или "
               u"группы (set-user-id или set-group-id), а просмотр страниц так работать не может. "
               u"Запустите программу обычным образом"_s;
    return u"Лекции не удаётся открыть: система не разрешает программе создать защищённую среду "
           u"(песочницу) для показа страниц, потому что пользователям запрещено создавать "
           u"пространства имён. Администратор компьютера может разрешить их: в Debian — "
           u"sysctl kernel.unprivileged_userns_clone=1 и user.max_user_namespaces больше нуля, в Ubuntu — "
           u"профиль AppArmor программы (пакет zootechnia ставит его сам) или "
           u"sysctl kernel.apparmor_restrict_unprivileged_userns=0"_s;
}

} // namespace EngineSandbox
