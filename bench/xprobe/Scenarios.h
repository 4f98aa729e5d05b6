#pragma once

#include <map>
#include <string>

class Display;

// The command line of one run: the options after the scenario, and the program to start.
struct Options
{
    std::map<std::string, std::string> values;
    char** command = nullptr;

    double number(const std::string& name, double fallback) const;
    std::string text(const std::string& name, const std::string& fallback) const;
    bool flag(const std::string& name) const { return values.count(name) > 0; }
};

// A scenario starts the program, drives it and prints its figures; it returns the exit code.
using Scenario = int (*)(Display& display, const Options& options);

// The scenario of that name, or null.
Scenario findScenario(const std::string& name);
