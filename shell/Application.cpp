#include "shell/Application.h"

#include "files/FilePaths.h"
#include "shell/Title.h"
#include "widgets/Exception.h"
#include "widgets/MessageBoxes.h"

#include <QFile>

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // The title comes from the real file of the running program, whatever name started it. Qt
    // gives no path where a folder's name is not UTF-8; the file's own name is the program's all
    // the same.
    m_title = applicationTitle(QFile::decodeName(runningFileBytes()));
    setApplicationName(m_title);
    setQuitOnLastWindowClosed(false);
    setExceptionHandler([this](std::exception_ptr error) { reportError(error); });
    // Closing any screen through its frame ends the program.
    connect(&m_navigator, &Navigator::screenClosed, this, &Application::endProgram);
    // As a failure of start-up: reported, and the program ends.
    connect(&m_navigator, &Navigator::screensFailed, this, [this](std::exception_ptr error) {
        reportError(error);
        endProgram();
    });
}

Application::~Application()
{
    setExceptionHandler({});
    // Screens go before the application object, the web view's engine with them.
    m_navigator.deleteScreens();
}

void Application::endProgram()
{
    m_ended = true;
    emit ending();
    quit();
}

void Application::notice(const QString& text)
{
    if (m_notice)
        m_notice(text);
    else
        showMessageBox(m_title, text);
}

Application::NoticeFunction Application::setNoticeFunction(NoticeFunction notice)
{
    return std::exchange(m_notice, std::move(notice));
}

void Application::reportError(std::exception_ptr error)
{
    reportError(exceptionMessage(error));
}

void Application::reportError(const QString& message)
{
    showErrorBox(m_title, errorText(message));
}

void Application::run()
{
    // A failed start-up has ended the program before its loop.
    if (m_ended)
        return;
    m_navigator.showMainScreen();
    exec();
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
