/*
 * Stands between the engine's input widgets and the page, rewriting Alt-clicks and turning
 * Ctrl+wheel into zoom requests. The view is watched only for new children, and each child widget
 * then gets the same filter. What neither handler takes goes on to the page unchanged.
 */
#include "webview/PageInputFilter.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

PageInputFilter::PageInputFilter(QWidget* view, QObject* parent) : QObject(parent), m_view(view)
{
    m_view->installEventFilter(this);
}

bool PageInputFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::ChildAdded)
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
                child->installEventFilter(this);
        return false;
    }
    return takeMouseEvent(watched, event) || takeWheelEvent(event);
}

bool PageInputFilter::takeMouseEvent(QObject* watched, QEvent* event)
{
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse || !mouse->modifiers().testFlag(Qt::AltModifier) ||
        (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease &&
         event->type() != QEvent::MouseButtonDblClick))
        return false;
    // Alt and a click would save the link's target, opening its file before anyone can refuse
    // it: the page gets a plain click.
    QMouseEvent plain(mouse->type(), mouse->position(), mouse->scenePosition(), mouse->globalPosition(),
                      mouse->button(), mouse->buttons(), mouse->modifiers() & ~Qt::AltModifier,
                      mouse->pointingDevice());
    // Comes back through this filter, but without Alt it is not taken again, so the resending ends
    // after one round.
    QCoreApplication::sendEvent(watched, &plain);
    return true;
}

bool PageInputFilter::takeWheelEvent(QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!wheel->modifiers().testFlag(Qt::ControlModifier))
        return false;
    m_wheelTurn += wheel->angleDelta().y();
    // Division rounds toward zero, so the remainder keeps its sign: with 120 to a step, turns of
    // 100 and 50 give one step and leave 30.
    const int steps = m_wheelTurn / QWheelEvent::DefaultDeltasPerStep;
    m_wheelTurn -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0)
        emit zoomRequested(steps);
    // Taken even when no step is due yet, or the page would get the small turns.
    return true;
}
