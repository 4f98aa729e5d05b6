// A web view module the program must refuse by its metadata alone, before any of its code runs:
// one left over from another build of the program (another build id in its metadata), or a plugin
// of another kind with the program's own build (ZOO_OTHER_KIND). Loaded, it would leave a mark at
// once, in the file named by ZOO_FOREIGN_MODULE_RAN; called, it would abort.

#include "webview/host/DocumentView.h"

#include <QObject>

#include <cstdio>
#include <cstdlib>

#ifdef ZOO_OTHER_KIND
#define ZOO_FOREIGN_IID "org.zootechnia.OtherPlugin/1"
#else
#define ZOO_FOREIGN_IID ZooWebViewFactory_iid
#endif

namespace {

const bool g_loaded = [] {
    if (const char* mark = std::getenv("ZOO_FOREIGN_MODULE_RAN"))
        if (std::FILE* file = std::fopen(mark, "w"))
            std::fclose(file);
    return true;
}();

} // namespace

class ForeignPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZOO_FOREIGN_IID FILE "foreign_module.json")
public:
    ForeignPlugin() { std::abort(); }
};

#include "foreign_module.moc"
