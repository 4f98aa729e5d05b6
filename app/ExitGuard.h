#pragma once

#include <chrono>

// Once the student has ended the program, it ends: whatever the engine may still wait for (a page
// process that hangs, a file that never answers) holds the clean-up for that long, not for good.
// After that the process exits at once, from a thread of its own, saying so on stderr.
void exitWithin(std::chrono::seconds limit);
