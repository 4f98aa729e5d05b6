#pragma once

#include "app/Application.h"
#include "app/Shell.h"
#include "app/Startup.h"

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
        TApplication app(argc, argv);                                                                        \
        PrepareApplication(app);                                                                             \
        CreateScreens(app);                                                                                  \
        TestClass tc;                                                                                        \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }

// The screens on view, in the order the program created them.
inline QList<TForm*> VisibleForms()
{
    QList<TForm*> visible;
    for (TForm* form : Application->Forms())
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
        m_previous = SetNoticeFunction([this](const QString& text) { m_notices << text; });
    }
    ~NoticeRecorder() { SetNoticeFunction(std::move(m_previous)); }
    QStringList Take()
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

inline void CloseNextMessageBox(ModalBoxSeen& seen, int key = Qt::Key_Return, int attempts = 500)
{
    QTimer::singleShot(attempts == 500 ? 0 : 10, [&seen, key, attempts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (attempts > 0)
                CloseNextMessageBox(seen, key, attempts - 1);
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
