#include "toolkit/WebBrowser.h"

#include "toolkit/Exception.h"

#include <QCoreApplication>
#include <QLibrary>

using namespace Qt::StringLiterals;

TWebBrowser::TWebBrowser(QWidget* parent) : QWidget(parent) {}

QString TWebBrowser::ModulePath()
{
    return QCoreApplication::applicationDirPath() + u'/' + QStringLiteral(ZOO_MODULE_NAME);
}

void TWebBrowser::EnsureEngine()
{
    if (m_backend)
        return;
    QLibrary module(ModulePath());
    // The engine keeps threads and helper processes tied to its code: it is never unloaded.
    module.setLoadHints(QLibrary::PreventUnloadHint);
    auto create = reinterpret_cast<CreateWebViewFunction>(module.resolve(CreateWebViewSymbol));
    if (!create)
        throw Exception(u"Не удалось загрузить модуль просмотра лекций: %1"_s.arg(module.errorString()));
    m_backend = create(this);
    if (!m_backend)
        throw Exception(u"Не удалось запустить просмотр лекций"_s);
    QWidget* view = m_backend->Widget();
    view->setGeometry(rect());
    view->show();
}

void TWebBrowser::Navigate(const QString& path)
{
    EnsureEngine();
    m_backend->Navigate(QUrl::fromLocalFile(path));
}

void TWebBrowser::GoBack()
{
    if (m_backend)
        m_backend->GoBack();
}

void TWebBrowser::GoForward()
{
    if (m_backend)
        m_backend->GoForward();
}

void TWebBrowser::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_backend)
        m_backend->Widget()->setGeometry(rect());
}
