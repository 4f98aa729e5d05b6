#include "widgets/ScreenWindow.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QScrollBar>

ScreenWindow::ScreenWindow(const QString& caption, const QRect& outerGeometry)
    : QScrollArea(nullptr), m_client(new QWidget), m_dockLayout(new DockLayout(m_client)),
      m_designed(outerGeometry)
{
    setWindowTitle(caption);
    setFrameShape(QFrame::NoFrame);
    // The screen itself never holds the focus: a click on a flat button leaves it where it was.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    // The client's size is the screen's to set, from the free controls and the window's size.
    m_dockLayout->setSizeConstraint(QLayout::SetNoConstraint);
    setWidget(m_client);
    m_client->installEventFilter(this);

    const QSize client = outerGeometry.size().shrunkBy(DesignFrame);
    resize(client);
    m_client->resize(client);
    // A top-level move() places the outer frame, so the designed position is used as it is.
    move(outerGeometry.topLeft());
}

ScreenWindow::ScreenWindow(const ScreenPlace& place)
    : ScreenWindow(QString::fromUtf8(place.title), toQRect(place.outer))
{
}

QRect fittedRect(const QRect& designed, const QRect& available)
{
    QRect fitted(designed.topLeft(), designed.size().boundedTo(available.size()));
    if (fitted.right() > available.right())
        fitted.moveRight(available.right());
    if (fitted.bottom() > available.bottom())
        fitted.moveBottom(available.bottom());
    if (fitted.left() < available.left())
        fitted.moveLeft(available.left());
    if (fitted.top() < available.top())
        fitted.moveTop(available.top());
    return fitted;
}

void ScreenWindow::placeWithin(const QRect& available, const QPoint& origin)
{
    // The first time at its designed place; later where the student last saw it, since he may
    // have moved it, unless that is no longer inside the area. Until the window manager has
    // framed the window, its frame is taken to be the designed one.
    const QRect frame = m_placed ? frameGeometry() : QRect();
    const QMargins margins =
        m_placed ? QMargins(geometry().left() - frame.left(), geometry().top() - frame.top(),
                            frame.right() - geometry().right(), frame.bottom() - geometry().bottom())
                 : DesignFrame;
    const QRect outer = m_placed ? frame : QRect(m_designed.topLeft() + origin, size().grownBy(margins));
    const QRect fitted = fittedRect(outer, available);
    m_placed = true;
    if (fitted.size() != outer.size())
        resize(fitted.size().shrunkBy(margins));
    if (fitted.topLeft() != pos())
        move(fitted.topLeft());
}

QWidget* ScreenWindow::firstControl() const
{
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(this) && w->isEnabled() &&
            !w->focusProxy() && isAncestorOf(w))
            return w;
    }
    return nullptr;
}

void ScreenWindow::focusFirstControl()
{
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget* first = firstControl())
        first->setFocus(Qt::TabFocusReason);
}

void ScreenWindow::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    arrange();
}

void ScreenWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closed();
}

bool ScreenWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (watched == m_client) {
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                child->installEventFilter(this);
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched != m_client && m_dockLayout->indexOf(static_cast<QWidget*>(watched)) < 0)
            arrange();
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

void ScreenWindow::arrange()
{
    if (m_arranging)
        return;
    m_arranging = true;

    // The scroll range reaches the farthest right and bottom edges of the free controls; the
    // client is never smaller than what the window shows.
    QSize extent(0, 0);
    for (QWidget* child : m_client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isHidden() || m_dockLayout->indexOf(child) >= 0)
            continue;
        const QRect g = child->geometry();
        extent = extent.expandedTo(QSize(g.x() + g.width(), g.y() + g.height()));
    }
    const QSize visible = maximumViewportSize();
    QSize size = extent.expandedTo(visible);
    // A scroll bar in one direction takes room from the other.
    if (extent.width() > visible.width())
        size.setHeight(qMax(extent.height(), visible.height() - horizontalScrollBar()->sizeHint().height()));
    if (extent.height() > visible.height())
        size.setWidth(qMax(extent.width(), visible.width() - verticalScrollBar()->sizeHint().width()));
    // The docked controls follow at once.
    m_client->resize(size);
    m_arranging = false;
}
