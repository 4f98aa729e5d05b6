#pragma once

#include <QByteArray>
#include <QLibrary>
#include <QPluginLoader>
#include <QString>

class WebViewFactory;

// The engine's module: a Qt plugin in the executable's folder. Before any of its code runs its
// metadata is read, and a module of another build of the program (left over from an update, say,
// which may lay its objects out differently) or of another kind is refused: it is never loaded.
class EngineModule
{
public:
    EngineModule();

    // Whether its file is there; errorString() says what the student is told if not.
    bool exists();
    // Checks the module's metadata and, if it is this build's view module, loads its code. It
    // needs no event loop: any thread may load it. The engine keeps threads and helper processes
    // tied to that code, so it is never unloaded.
    bool load();
    // The module's factory, once loaded: on the GUI thread.
    WebViewFactory* factory();
    // Why the module cannot be used, for the student.
    QString errorString() const { return m_error; }

private:
    bool refuse(const QString& message);
    bool checkBuild(const QString& iid, const QString& buildId);
    // A folder whose name is not UTF-8 has no exact text, and Qt's plugin loader finds its files
    // only by text: the module is then read and loaded through a descriptor of its own.
    bool loadByDescriptor();

    QByteArray m_file; // the module's path as the system names it
    QString m_path;
    bool m_nameable = true;
    QPluginLoader m_loader;
    QLibrary m_library;
    QString m_error;
};
