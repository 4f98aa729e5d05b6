#pragma once

#include "tools/ProcessTree.h"

#include <stdexcept>
#include <string>

// What every part of the probe shares: its clock, its one kind of failure, and the lines it
// prints for bench/run.sh ("name value", times in ms, memory in kB).

// Milliseconds on CLOCK_MONOTONIC.
double now();

// Failures unwind to main, so that the program under test is always ended on the way out.
struct ProbeFailure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& message);

void printValue(const std::string& name, double value);
// The four memory figures of a process tree, each name beginning with the prefix.
void printMemory(const std::string& prefix, const ProcessTree::Memory& memory);
