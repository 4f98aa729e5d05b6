#include "tools/ProcessTree.h"

#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace ProcessTree {

namespace {

std::string procFile(pid_t pid, const char* name)
{
    return "/proc/" + std::to_string(pid) + "/" + name;
}

// The parent of every process there is, by the fields of /proc/PID/stat.
std::multimap<pid_t, pid_t> childrenByParent()
{
    std::multimap<pid_t, pid_t> children;
    DIR* proc = opendir("/proc");
    if (!proc)
        return children;
    while (dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0)
            continue;
        std::ifstream stat(procFile(pid, "stat"));
        std::string text;
        std::getline(stat, text);
        // The command name is in parentheses and may hold spaces: the fields follow the last ')'.
        const size_t close = text.rfind(')');
        if (close == std::string::npos || close + 2 > text.size())
            continue;
        std::istringstream rest(text.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        if (rest >> state >> parent)
            children.emplace(parent, pid);
    }
    closedir(proc);
    return children;
}

} // namespace

std::vector<pid_t> descendants(pid_t root)
{
    const std::multimap<pid_t, pid_t> children = childrenByParent();
    std::vector<pid_t> tree{root};
    // A pid reused while /proc was being read could close a loop: every process is taken once.
    std::set<pid_t> seen{root};
    for (size_t i = 0; i < tree.size(); ++i) {
        auto [from, to] = children.equal_range(tree[i]);
        for (auto it = from; it != to; ++it)
            if (seen.insert(it->second).second)
                tree.push_back(it->second);
    }
    tree.erase(tree.begin());
    return tree;
}

Memory treeMemory(pid_t root)
{
    std::vector<pid_t> tree{root};
    for (pid_t pid : descendants(root))
        tree.push_back(pid);
    Memory total;
    for (pid_t pid : tree) {
        std::ifstream rollup(procFile(pid, "smaps_rollup"));
        if (!rollup)
            continue;
        ++total.processes;
        std::string line;
        while (std::getline(rollup, line)) {
            std::istringstream fields(line);
            std::string key;
            long value = 0;
            if (!(fields >> key >> value))
                continue;
            if (key == "Rss:")
                total.rssKb += value;
            else if (key == "Pss:")
                total.pssKb += value;
            else if (key == "Pss_Anon:" || key == "Pss_Shmem:")
                total.ownKb += value;
        }
    }
    return total;
}

long anonymousMemoryKb(pid_t pid)
{
    std::ifstream status(procFile(pid, "status"));
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        long value = 0;
        if (fields >> key >> value && key == "RssAnon:")
            return value;
    }
    return -1;
}

} // namespace ProcessTree
