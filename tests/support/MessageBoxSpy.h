#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// What a modal message box showed before it was closed.
struct ModalBoxSeen
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool seen = false;
};

// Closes the next modal message box with a key as soon as it is shown, after noting what it
// showed.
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
