#pragma once

#include "widgets/ScreenWindow.h"

#include <QApplication>
#include <QList>

#include <exception>

// The application object: owns every screen from its creation to the end of the program, knows
// the main screen, carries the title, and reports the exceptions that escape event handlers.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    static Application* instance() { return static_cast<Application*>(QCoreApplication::instance()); }

    QString title() const { return m_title; }

    // Creates a screen hidden, makes the reference point at it, then lets it run its creation
    // handler. The first screen created is the main screen.
    template <typename T>
    void createScreen(T*& reference)
    {
        T* form = new T;
        reference = form;
        adopt(form);
        form->created();
    }

    ScreenWindow* mainScreen() const { return m_forms.isEmpty() ? nullptr : m_forms.first(); }
    const QList<ScreenWindow*>& screens() const { return m_forms; }

    // Shows the main screen and runs the event loop until the program is ended.
    void run();
    // Ends the program: the event loop stops once the current event has been handled.
    void endProgram();
    bool terminated() const { return m_terminated; }

    // The error report: the exception's message in a modal error box.
    void reportError(std::exception_ptr error);

    bool notify(QObject* receiver, QEvent* event) override;

signals:
    void ending();

private:
    void adopt(ScreenWindow* form);

    QString m_title;
    QList<ScreenWindow*> m_forms;
    bool m_terminated = false;
};
