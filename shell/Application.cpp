#include "shell/Application.h"

#include "shell/Title.h"
#include "widgets/Exception.h"
#include "widgets/MessageBoxes.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // The title comes from the real file of the running program, whatever name started it.
    m_title = applicationTitle(applicationFilePath());
    setApplicationName(m_title);
    setQuitOnLastWindowClosed(false);
    setExceptionHandler([this](std::exception_ptr error) { reportError(error); });
}

Application::~Application()
{
    setExceptionHandler({});
    // Screens go before the application object, the web view's engine with them.
    qDeleteAll(m_forms);
    m_forms.clear();
}

void Application::adopt(ScreenWindow* form)
{
    m_forms.append(form);
    connect(form, &ScreenWindow::closed, this, &Application::endProgram);
}

void Application::run()
{
    if (ScreenWindow* main = mainScreen())
        main->show();
    if (!m_terminated)
        exec();
}

void Application::endProgram()
{
    m_terminated = true;
    emit ending();
    quit();
}

void Application::reportError(std::exception_ptr error)
{
    showErrorBox(m_title, errorText(exceptionMessage(error)));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // Handlers run guarded already; this catches what escapes anything else.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportError(std::current_exception());
        return false;
    }
}
