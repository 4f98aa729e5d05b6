#pragma once

#include <sys/types.h>

#include <string>

// The program the probe measures: started in a process group of its own, its output to a log
// file, and ended with every process it started when the probe is done with it.
class ProgramUnderTest
{
public:
    // Starts argv[0] with its arguments; its output goes to the log file (appended), or nowhere.
    ProgramUnderTest(char** argv, const std::string& logPath);
    ~ProgramUnderTest();

    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    pid_t pid() const { return m_pid; }
    // When it was started, on the probe's clock.
    double started() const { return m_started; }
    bool isRunning();

    // Ends the program and every process it started, by their ids.
    void stop();

private:
    pid_t m_pid = -1;
    double m_started = 0;
};
