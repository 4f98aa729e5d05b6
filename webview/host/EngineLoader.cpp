#include "webview/host/EngineLoader.h"

#include "webview/host/DocumentView.h"
#include "webview/host/EngineModule.h"
#include "webview/host/EngineSandbox.h"

#include <QLoggingCategory>
#include <QScopeGuard>
#include <QThread>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The engine's library, loaded after the application object, warns that the toolkit and the
// engine were not set up to share OpenGL, and the engine's start that it found no OpenGL to draw
// with. Qt's message handler is one function for the whole process, so what it passes on is kept
// here, with the number of starts under way.
QtMessageHandler g_passOn = nullptr;
int g_starting = 0;

void withoutOpenGLWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!text.contains(u"AA_ShareOpenGLContexts"_s) && !text.contains(u"No suitable graphics backend"_s))
        g_passOn(type, context, text);
}

// The engine's report of its start reads the shared OpenGL context without asking whether there
// is one, and there is none: its category is kept off, before the engine's first view. The
// filter too is one for the process, and the one before it is asked first.
QLoggingCategory::CategoryFilter g_passOnCategories = nullptr;

void withoutStartReport(QLoggingCategory* category)
{
    if (g_passOnCategories)
        g_passOnCategories(category);
    if (qstrcmp(category->categoryName(), "qt.webenginecontext") == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}

void quietStartBegins()
{
    if (g_starting++ == 0)
        g_passOn = qInstallMessageHandler(withoutOpenGLWarnings);
}

void quietStartEnds()
{
    if (--g_starting == 0)
        qInstallMessageHandler(g_passOn);
}

} // namespace

EngineLoader::EngineLoader(QObject* parent) : QObject(parent) {}

EngineLoader::~EngineLoader()
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
        quietStartEnds();
    }
}

QString EngineLoader::refusal()
{
    // Where the engine cannot make its sandbox it ends the whole process at its first page: the
    // student is told why instead.
    if (EngineSandbox::decision() == EngineSandbox::Decision::Impossible ||
        (EngineSandbox::isOn() && !EngineSandbox::canCreateNamespaces()))
        return EngineSandbox::refusal();
    if (EngineModule module; !module.exists())
        return module.errorString();
    return {};
}

void EngineLoader::load()
{
    if (m_thread || m_loaded)
        return;
    // Loading the engine's libraries is most of the wait that is not the engine's own start, and
    // it needs no event loop.
    quietStartBegins();
    m_thread = QThread::create([] { EngineModule().load(); });
    connect(m_thread, &QThread::finished, this, [this] {
        delete std::exchange(m_thread, nullptr);
        quietStartEnds();
        m_loaded = true;
        emit loaded();
    });
    m_thread->start();
}

DocumentView* EngineLoader::createView(QWidget* parent, QString& error)
{
    // The engine's own start may still have something to say about OpenGL.
    quietStartBegins();
    const auto quietEnds = qScopeGuard(quietStartEnds);
    // Loaded already, or refused; here its errors are read and its factory found.
    EngineModule module;
    WebViewFactory* factory = module.load() ? module.factory() : nullptr;
    if (!factory) {
        error = module.errorString();
        return nullptr;
    }
    if (!g_passOnCategories)
        g_passOnCategories = QLoggingCategory::installFilter(withoutStartReport);
    DocumentView* view = factory->create(parent);
    if (!view)
        error = u"Не удалось запустить просмотр лекций"_s;
    return view;
}
