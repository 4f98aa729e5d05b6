#pragma once

#include "shell/Navigator.h"

#include <QApplication>

#include <exception>
#include <functional>

// The application object: carries the title, shows the student's messages, reports the
// exceptions that escape event handlers and ends the program. Its navigator holds the screens.
class Application : public QApplication
{
    Q_OBJECT
public:
    using NoticeFunction = std::function<void(const QString&)>;

    Application(int& argc, char** argv);
    ~Application() override;

    static Application* instance() { return static_cast<Application*>(QCoreApplication::instance()); }

    QString title() const { return m_title; }

    Navigator& navigator() { return m_navigator; }

    // Ends the program from any screen once the current event has been handled.
    void endProgram();
    bool hasEnded() const { return m_ended; }

    // A modal message with the title as caption; returns once it is closed.
    void notice(const QString& text);
    // Replaces what notice() does, for tests; an empty function restores the real message box.
    // Returns the function that was in place.
    NoticeFunction setNoticeFunction(NoticeFunction notice);

    // The error report: the exception's message in a modal error box.
    void reportError(std::exception_ptr error);
    // The same for an error known by its message.
    void reportError(const QString& message);

    // Shows the main screen, makes the other screens once it is painted, and runs the event loop
    // until the program is ended.
    void run();

    bool notify(QObject* receiver, QEvent* event) override;

signals:
    void ending();

private:
    QString m_title;
    Navigator m_navigator;
    NoticeFunction m_notice;
    bool m_ended = false;
};
