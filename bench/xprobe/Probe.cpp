/*
 * Gives the scenarios a millisecond clock, failure by exception and one line of text per measured
 * value.
 */
#include "bench/xprobe/Probe.h"

#include <cmath>
#include <cstdio>
#include <ctime>

double now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // For example, 2 s and 500000 ns give 2000 + 0.5 = 2000.5 ms.
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

void fail(const std::string& message)
{
    throw ProbeFailure(message);
}

void printValue(const std::string& name, double value)
{
    // printf may spell a NaN "-nan"; this keeps one spelling.
    if (std::isnan(value))
        std::printf("%s nan\n", name.c_str());
    else
        std::printf("%s %.3f\n", name.c_str(), value);
    std::fflush(stdout);
}

void printMemory(const std::string& prefix, const ProcessTree::Memory& memory)
{
    printValue(prefix + "own_kb", static_cast<double>(memory.ownKb));
    printValue(prefix + "rss_kb", static_cast<double>(memory.rssKb));
    printValue(prefix + "pss_kb", static_cast<double>(memory.pssKb));
    printValue(prefix + "processes", memory.processes);
}
