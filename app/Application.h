#pragma once

#include "toolkit/Form.h"

#include <QApplication>
#include <QList>

#include <exception>

// The application object: owns every screen from its creation to the end of the program, knows
// the main screen, carries the title, and reports the exceptions that escape event handlers.
class TApplication : public QApplication
{
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    QString Title() const { return m_title; }

    // Creates a screen hidden, makes the reference point at it, then lets it run its creation
    // handler. The first screen created is the main screen.
    template <typename T>
    void CreateForm(T*& reference)
    {
        T* form = new T;
        reference = form;
        Adopt(form);
        form->FormCreate();
    }

    TForm* MainForm() const { return m_forms.isEmpty() ? nullptr : m_forms.first(); }
    const QList<TForm*>& Forms() const { return m_forms; }

    // Shows the main screen and runs the event loop until the program is ended.
    void Run();
    // Ends the program: the event loop stops once the current event has been handled.
    void Terminate();
    bool Terminated() const { return m_terminated; }

    // The error report: the exception's message in a modal error box.
    void ShowException(std::exception_ptr error);

    bool notify(QObject* receiver, QEvent* event) override;

signals:
    void Terminating();

private:
    void Adopt(TForm* form);

    QString m_title;
    QList<TForm*> m_forms;
    bool m_terminated = false;
};

extern TApplication* Application;
