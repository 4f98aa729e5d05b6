#pragma once

#include "app/Startup.h"
#include "shell/Application.h"
#include "support/EventLoop.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

#include <memory>
#include <utility>

// Tests of the screens run inside the real program: the application object, its fonts and every
// screen, made and shown the way the program starts.
#define ZOO_PROGRAM_TEST_MAIN(TestClass)                                                                     \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        const std::unique_ptr<Application> app = startProgram(argc, argv);                                   \
        if (!showProgram(*app))                                                                              \
            return 1;                                                                                        \
        TestClass tc;                                                                                        \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }

inline Application& program()
{
    return *Application::instance();
}

// The navigator, which holds the screens by their ids.
inline Navigator& navigator()
{
    return program().navigator();
}

// A screen's name for a test row.
inline const char* screenName(ScreenId id)
{
    switch (id) {
    case ScreenId::Welcome:
        return "welcome";
    case ScreenId::About:
        return "about";
    case ScreenId::Lectures:
        return "lectures";
    case ScreenId::QuizMenu:
        return "quiz menu";
    case ScreenId::FinalQuiz:
        return "final quiz";
    case ScreenId::Lecture1Quiz:
        return "lecture-1 quiz";
    case ScreenId::Lecture3Quiz:
        return "lecture-3 quiz";
    }
    return "?";
}

// The screens on view, in the order the program made them.
inline QList<ScreenWindow*> visibleScreens()
{
    QList<ScreenWindow*> visible;
    for (ScreenWindow* screen : navigator().screens())
        if (screen->isVisible())
            visible << screen;
    return visible;
}

// Hides every screen but this one, and shows it as a switch from another screen would.
inline void showOnly(ScreenId id)
{
    for (ScreenWindow* screen : navigator().screens())
        if (screen != navigator().screen(id))
            screen->hide();
    navigator().show(id, nullptr);
}

// A control of a screen, found by its role.
template <typename T>
T* control(ScreenId id, const char* name)
{
    T* found = navigator().screen(id)->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control '%s' of the expected kind on that screen", name);
    return found;
}

// Records the messages that would be shown to the student, in order, while it lives.
class NoticeRecorder
{
public:
    NoticeRecorder()
    {
        m_previous = program().setNoticeFunction([this](const QString& text) { m_notices << text; });
    }
    ~NoticeRecorder() { program().setNoticeFunction(std::move(m_previous)); }
    QStringList take() { return std::exchange(m_notices, {}); }

private:
    QStringList m_notices;
    Application::NoticeFunction m_previous;
};

// Waits until the display has made a window the one the keys go to. (Qt counts a window over a
// screen as active while the screen is, so its own word on the window is not asked.)
inline bool waitUntilActive(QWidget* window)
{
    return waitUntil([window] { return QApplication::activeWindow() == window; }, EventTimeoutMs);
}
