/*
 * Forks and executes a command in its own process group, then polls it and ends its process tree.
 * Once isRunning or stop has reaped the child, the pid becomes -1, and later calls return early.
 * The destructor calls stop, so a failure thrown in a scenario still ends the program.
 */
#include "bench/xprobe/ProgramUnderTest.h"

#include "bench/xprobe/Probe.h"
#include "tools/ProcessTree.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

ProgramUnderTest::ProgramUnderTest(char** argv, const std::string& logPath)
{
    std::fflush(stdout);
    std::fflush(stderr);
    // Read before fork, so times measured from it include process creation.
    m_started = now();
    m_pid = fork();
    if (m_pid < 0)
        fail("fork failed");
    if (m_pid == 0) {
        setpgid(0, 0);
        const int log =
            open(logPath.empty() ? "/dev/null" : logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (log >= 0) {
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
            close(log);
        }
        const int null = open("/dev/null", O_RDONLY);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            close(null);
        }
        execvp(argv[0], argv);
        std::fprintf(stderr, "zoo_xprobe: cannot start %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    // Parent and child both set the group, so it exists whichever runs first.
    setpgid(m_pid, m_pid);
}

ProgramUnderTest::~ProgramUnderTest()
{
    stop();
}

bool ProgramUnderTest::isRunning()
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        return false;
    }
    return true;
}

void ProgramUnderTest::stop()
{
    if (m_pid <= 0)
        return;
    // Listed before any signal: once the parent dies, its children are re-parented and no longer
    // found below m_pid.
    const std::vector<pid_t> helpers = ProcessTree::descendants(m_pid);
    kill(m_pid, SIGTERM);
    for (pid_t pid : helpers)
        kill(pid, SIGTERM);
    kill(-m_pid, SIGTERM);
    const double deadline = now() + 3000;
    int status = 0;
    // waitpid returns 0 while the child still runs, so this leaves early once it is reaped.
    while (now() < deadline && waitpid(m_pid, &status, WNOHANG) == 0)
        usleep(10000);
    kill(m_pid, SIGKILL);
    for (pid_t pid : helpers)
        kill(pid, SIGKILL);
    kill(-m_pid, SIGKILL);
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    // Helpers that outlived their parent were re-parented: wait until they are gone too.
    const double gone = now() + 3000;
    while (now() < gone) {
        bool any = false;
        // Signal 0 delivers nothing and only tests that the pid exists.
        for (pid_t pid : helpers)
            any = any || kill(pid, 0) == 0;
        if (!any)
            break;
        usleep(10000);
    }
}
