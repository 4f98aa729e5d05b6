#pragma once

#include "support/ModalDialog.h"

#include <QMessageBox>
#include <QTest>

// What a modal message box showed before it was closed.
struct ModalBoxSeen
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool seen = false;
};

// For whenShown<QMessageBox>(): notes what the box shows, then closes it with a key.
inline std::function<void(QMessageBox*)> noteAndClose(ModalBoxSeen& seen, int key = Qt::Key_Return)
{
    return [&seen, key](QMessageBox* box) {
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = static_cast<int>(box->buttons().size());
        QTest::keyClick(box, static_cast<Qt::Key>(key));
    };
}
