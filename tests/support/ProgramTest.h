#pragma once

#include "app/Startup.h"
#include "shell/Application.h"

#include <QStringList>
#include <QTest>

#include <utility>

// Tests of the screens run inside the real program: the application object, its fonts and every
// screen, made the way the program makes them.
#define ZOO_PROGRAM_TEST_MAIN(TestClass)                                                                     \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        prepareProcess(argc, argv);                                                                          \
        Application app(argc, argv);                                                                         \
        prepareApplication(app);                                                                             \
        createScreens(app);                                                                                  \
        app.createPendingScreens();                                                                          \
        TestClass tc;                                                                                        \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }

inline Application& program()
{
    return *Application::instance();
}

// The screens on view, in the order the program made them.
inline QList<ScreenWindow*> visibleScreens()
{
    QList<ScreenWindow*> visible;
    for (ScreenWindow* screen : program().screens())
        if (screen->isVisible())
            visible << screen;
    return visible;
}

// Hides every screen but this one, and shows it as a switch from another screen would.
inline void showOnly(ScreenId id)
{
    for (ScreenWindow* screen : program().screens())
        if (screen != program().screen(id))
            screen->hide();
    program().show(id, nullptr);
}

// A control of a screen, found by its role.
template <typename T>
T* control(ScreenId id, const char* name)
{
    T* found = program().screen(id)->findChild<T*>(QString::fromLatin1(name));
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
