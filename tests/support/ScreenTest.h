#pragma once

#include "app/Startup.h"
#include "shell/Application.h"
#include "shell/Shell.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

// Screen tests run inside the real program: the application object, the fonts and every screen,
// created the way the program creates them.
#define ZOO_SCREEN_TEST_MAIN(TestClass)                                                                      \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        Application app(argc, argv);                                                                         \
        prepareApplication(app);                                                                             \
        createScreens(app);                                                                                  \
        TestClass tc;                                                                                        \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }

// The screens on view, in the order the program created them.
inline QList<ScreenWindow*> visibleScreens()
{
    QList<ScreenWindow*> visible;
    for (ScreenWindow* form : Application::instance()->screens())
        if (form->isVisible())
            visible << form;
    return visible;
}

// Records the messages that would be shown to the student, in order, while it lives.
class NoticeRecorder
{
public:
    NoticeRecorder()
    {
        m_previous = setNoticeFunction([this](const QString& text) { m_notices << text; });
    }
    ~NoticeRecorder() { setNoticeFunction(std::move(m_previous)); }
    QStringList take()
    {
        QStringList taken = m_notices;
        m_notices.clear();
        return taken;
    }

private:
    QStringList m_notices;
    NoticeFunction m_previous;
};

// Closes the next modal message box as soon as it is shown, after noting what it showed.
struct ModalBoxSeen
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool seen = false;
};

inline void closeNextMessageBox(ModalBoxSeen& seen, int key = Qt::Key_Return, int attempts = 500)
{
    QTimer::singleShot(attempts == 500 ? 0 : 10, [&seen, key, attempts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (attempts > 0)
                closeNextMessageBox(seen, key, attempts - 1);
            return;
        }
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = static_cast<int>(box->buttons().size());
        QTest::keyClick(box, static_cast<Qt::Key>(key));
    });
}
