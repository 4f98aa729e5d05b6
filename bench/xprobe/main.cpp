// zoo_xprobe: starts a program on an X display, drives it with synthetic input (XTest) and times
// what the display shows by watching the X server: MapNotify on the root's substructure for new
// windows, and a Damage object on every new top-level window for its painting. It never looks
// inside the program, so the same scenarios measure our program and the bare Qt baselines.
//
// Usage: zoo_xprobe SCENARIO [--option value]... -- COMMAND [ARGUMENT]...
// Prints "name value" lines on stdout (times in ms, memory in kB); diagnostics go to stderr.
//
// It links xcb and nothing of Qt: it runs beside the program it measures, on the same cores, and
// should cost as little and disturb as little as it can.
#include "bench/xprobe/Probe.h"
#include "bench/xprobe/Scenarios.h"
#include "bench/xprobe/XDisplay.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

void interrupt(int)
{
    g_interrupted = 1;
}

// The options between the scenario and "--", then the command; options without a value are flags.
Options parseOptions(int argc, char** argv)
{
    Options options;
    int i = 2;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg.rfind("--", 0) != 0)
            fail("unexpected argument " + arg);
        const std::string name = arg.substr(2);
        if (name == "verbose" || name == "ours" || name == "enter-only") {
            options.values[name] = "1";
            continue;
        }
        if (i + 1 >= argc)
            fail("missing value for " + arg);
        options.values[name] = argv[++i];
    }
    if (i >= argc)
        fail("no command to run");
    options.command = argv + i;
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: zoo_xprobe startup|lectures-screen|lectures-path|lectures-bare|quiz [--option value]... "
            "-- command [argument]...\n");
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGTERM, interrupt);
    std::signal(SIGINT, interrupt);
    std::signal(SIGHUP, interrupt);

    try {
        const Options options = parseOptions(argc, argv);
        const std::string name = argv[1];
        const Scenario scenario = findScenario(name);
        if (!scenario)
            fail("unknown scenario " + name);
        Display display(options.flag("verbose"), g_interrupted);
        return scenario(display, options);
    } catch (const std::exception& failure) {
        // The program under test, if started, has been ended on the way here.
        std::fprintf(stderr, "zoo_xprobe: %s\n", failure.what());
        return 2;
    }
}
