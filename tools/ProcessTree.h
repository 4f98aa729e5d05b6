#pragma once

#include <sys/types.h>

#include <vector>

// The processes a program has started and the memory they hold, read from /proc. Plain C++, so
// that the driver and the bench's X probe (which links nothing but xcb) share it.
namespace ProcessTree {

// Every process started by `root`, however deep (the engine's zygote, renderers and GPU helper),
// each after its parent; not `root` itself.
std::vector<pid_t> descendants(pid_t root);

struct Memory
{
    long rssKb = 0;
    long pssKb = 0;
    long ownKb = 0; // Pss_Anon + Pss_Shmem: what the processes hold apart from mapped files
    int processes = 0;
};

// What `root` and all its descendants hold, from their smaps_rollup. A process that is gone by
// the time it is read is left out.
Memory treeMemory(pid_t root);

// The resident anonymous memory of one process (RssAnon), or -1 when it cannot be read.
long anonymousMemoryKb(pid_t pid);

} // namespace ProcessTree
