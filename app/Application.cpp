#include "app/Application.h"

#include "app/Title.h"
#include "toolkit/Exception.h"
#include "toolkit/MessageBoxes.h"

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    Application = this;
    // The title comes from the real file of the running program, whatever name started it.
    m_title = ApplicationTitle(applicationFilePath());
    setApplicationName(m_title);
    setQuitOnLastWindowClosed(false);
    SetExceptionHandler([this](std::exception_ptr error) { ShowException(error); });
}

TApplication::~TApplication()
{
    SetExceptionHandler({});
    // Screens go before the application object, the web view's engine with them.
    qDeleteAll(m_forms);
    m_forms.clear();
    Application = nullptr;
}

void TApplication::Adopt(TForm* form)
{
    m_forms.append(form);
    connect(form, &TForm::Closed, this, &TApplication::Terminate);
}

void TApplication::Run()
{
    if (TForm* main = MainForm())
        main->show();
    if (!m_terminated)
        exec();
}

void TApplication::Terminate()
{
    m_terminated = true;
    emit Terminating();
    quit();
}

void TApplication::ShowException(std::exception_ptr error)
{
    ShowErrorBox(m_title, ErrorText(ExceptionMessage(error)));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // Handlers run guarded already; this catches what escapes anything else.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}
