#pragma once

#include "support/EventLoop.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <functional>

// Does what the test does with the next modal dialog of that kind as soon as it is up, and closes
// it if the test did not: a timer looks for the active modal widget, as Qt's own tests close
// their boxes, for the dialog runs its own event loop until it is closed. Called before the step
// that brings the dialog up. It looks for EventTimeoutMs at most, which only a failing test
// reaches; the test's own wait for what the dialog showed then fails.
template <typename Dialog>
void whenShown(std::function<void(Dialog*)> handle)
{
    auto* look = new QTimer;
    look->setInterval(10);
    QObject::connect(look, &QTimer::timeout, [look, handle, deadline = QDeadlineTimer(EventTimeoutMs)] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog && !deadline.hasExpired())
            return;
        look->stop();
        look->deleteLater();
        if (!dialog)
            return;
        handle(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    look->start();
}
