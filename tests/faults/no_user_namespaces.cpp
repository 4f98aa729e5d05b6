// zoo_no_user_namespaces USER COMMAND...
// Runs COMMAND as USER inside a user namespace of its own whose limit on further user namespaces
// is zero: a system that forbids them, for one command, without touching the machine's settings.
// Needs root (to map the namespace's ids onto the machine's own).

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool writeFile(const std::string& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s USER COMMAND...\n", argv[0]);
        return 2;
    }
    const passwd* user = ::getpwnam(argv[1]);
    if (!user) {
        std::fprintf(stderr, "%s: no user %s\n", argv[0], argv[1]);
        return 2;
    }
    int toChild[2], toParent[2];
    if (::pipe(toChild) != 0 || ::pipe(toParent) != 0)
        return 2;
    const pid_t child = ::fork();
    if (child < 0)
        return 2;
    char signal = 0;
    if (child == 0) {
        if (::unshare(CLONE_NEWUSER) != 0)
            ::_exit(120);
        if (::write(toParent[1], "u", 1) != 1 || ::read(toChild[0], &signal, 1) != 1)
            ::_exit(121);
        // Root of the new namespace until the switch below, which drops every capability.
        if (!writeFile("/proc/sys/user/max_user_namespaces", "0\n"))
            ::_exit(122);
        if (::initgroups(user->pw_name, user->pw_gid) != 0 || ::setgid(user->pw_gid) != 0 ||
            ::setuid(user->pw_uid) != 0)
            ::_exit(123);
        ::execvp(argv[2], argv + 2);
        ::_exit(127);
    }
    if (::read(toParent[0], &signal, 1) != 1)
        return 2;
    // The namespace sees the machine's ids as they are.
    const std::string self = "/proc/" + std::to_string(child);
    if (!writeFile(self + "/uid_map", "0 0 4294967295\n") ||
        !writeFile(self + "/gid_map", "0 0 4294967295\n")) {
        std::perror("uid_map");
        ::kill(child, SIGKILL);
        return 2;
    }
    if (::write(toChild[1], "g", 1) != 1)
        return 2;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return 2;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
