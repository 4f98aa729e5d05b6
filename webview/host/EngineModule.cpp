#include "webview/host/EngineModule.h"

#include "webview/host/WebViewBackend.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonObject>
#include <QMetaMethod>

using namespace Qt::StringLiterals;

namespace {

QString moduleFailure(const QString& why)
{
    return u"Не удалось загрузить модуль просмотра лекций: %1"_s.arg(why);
}

} // namespace

EngineModule::EngineModule() : m_path(path())
{
    m_loader.setLoadHints(QLibrary::PreventUnloadHint);
}

QString EngineModule::path()
{
    return QCoreApplication::applicationDirPath() + u'/' + QStringLiteral(ZOO_MODULE_FILE);
}

bool EngineModule::exists()
{
    if (QFileInfo(m_path).isFile())
        return true;
    return refuse(moduleFailure(u"файла %1 нет. Переустановите программу"_s.arg(m_path)));
}

bool EngineModule::load()
{
    // The loader reads the file as it is given it; this is the first thing of load(), which may
    // run on a thread of its own, so that the file is not read while the student waits.
    if (m_loader.fileName().isEmpty())
        m_loader.setFileName(m_path);
    // Read from the file, without loading it.
    const QJsonObject metaData = m_loader.metaData();
    if (metaData.isEmpty())
        return refuse(moduleFailure(m_loader.errorString()));
    const QString ours = QStringLiteral(ZOO_BUILD_ID);
    const QString theirs = metaData.value(u"IID"_s).toString() == QLatin1String(ZooWebViewFactory_iid)
                               ? metaData.value(u"MetaData"_s).toObject().value(u"buildId"_s).toString()
                               : QString();
    if (theirs != ours)
        return refuse(u"Модуль просмотра лекций %1 взят из другой сборки программы (сборка %2, "
                      u"у программы %3). Переустановите программу"_s.arg(
                          m_path, theirs.isEmpty() ? u"неизвестная"_s : theirs, ours));
    if (!m_loader.load())
        return refuse(moduleFailure(m_loader.errorString()));
    return true;
}

WebViewFactory* EngineModule::factory()
{
    auto* factory = qobject_cast<WebViewFactory*>(m_loader.instance());
    if (!factory)
        refuse(moduleFailure(m_loader.errorString()));
    return factory;
}

bool EngineModule::refuse(const QString& message)
{
    m_error = message;
    return false;
}

bool EngineModule::connect(const QObject* sender, const char* signal, const QObject* receiver,
                           const char* method)
{
    const QByteArray signalSignature = QMetaObject::normalizedSignature(signal);
    const QByteArray methodSignature = QMetaObject::normalizedSignature(method);
    const QMetaObject* from = sender->metaObject();
    const QMetaObject* to = receiver->metaObject();
    const int signalIndex = from->indexOfSignal(signalSignature.constData());
    const int methodIndex = to->indexOfMethod(methodSignature.constData());
    if (signalIndex < 0 || methodIndex < 0 ||
        !QMetaObject::checkConnectArgs(signalSignature.constData(), methodSignature.constData())) {
        qWarning("The web view module's %s does not reach %s::%s", signalSignature.constData(),
                 to->className(), methodSignature.constData());
        return false;
    }
    return QObject::connect(sender, from->method(signalIndex), receiver, to->method(methodIndex));
}
