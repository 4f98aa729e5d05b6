#include "app/ExitGuard.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

void exitWithin(std::chrono::seconds limit)
{
    std::thread([limit] {
        std::this_thread::sleep_for(limit);
        std::fputs("Зоотехния: завершение заняло слишком много времени, программа закрыта.\n", stderr);
        std::_Exit(0);
    }).detach();
}
