#include "shell/FirstPaint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
// Watches a window for its first expose, then posts the work and goes.
class FirstPaintWatcher : public QObject
{
public:
    FirstPaintWatcher(QWindow* window, QObject* context, std::function<void()> then)
        : QObject(context), m_window(window), m_then(std::move(then))
    {
        window->installEventFilter(this);
    }
    ~FirstPaintWatcher() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed()) {
            m_window->removeEventFilter(this);
            m_window = nullptr;
            // Posted, so that the window is painted first.
            QTimer::singleShot(0, parent(), std::move(m_then));
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWindow> m_window;
    std::function<void()> m_then;
};
} // namespace

void afterFirstPaint(QWidget* window, QObject* context, std::function<void()> then)
{
    if (QWindow* handle = window->windowHandle())
        new FirstPaintWatcher(handle, context, std::move(then));
}
