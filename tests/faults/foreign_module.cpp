// A web view module left over from another build of the program: the program must see that and
// never call it.

#include <QtGlobal>

#include <cstdlib>

extern "C" Q_DECL_EXPORT const char* ZooWebViewBuildId()
{
    return "другая-сборка";
}

extern "C" Q_DECL_EXPORT void* ZooCreateWebView(void*)
{
    std::abort();
}
