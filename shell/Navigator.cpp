#include "shell/Navigator.h"

#include "shell/FirstPaint.h"

#include <QApplication>
#include <QScreen>

Navigator::Navigator(QObject* parent) : QObject(parent)
{
    // Whether the student works with the keyboard or the mouse is seen in every event.
    QCoreApplication::instance()->installEventFilter(this);
}

Navigator::~Navigator()
{
    deleteScreens();
}

void Navigator::deleteScreens()
{
    m_pending.clear();
    m_cameFrom.clear();
    for (const auto& [id, screen] : std::as_const(m_screens))
        delete screen;
    m_screens.clear();
}

void Navigator::addScreen(ScreenId id, ScreenWindow* screen)
{
    Q_ASSERT(!made(id));
    screen->hide();
    m_screens.append({id, screen});
    connect(screen, &ScreenWindow::closed, this, &Navigator::screenClosed);
    emit screenAdded(id, screen);
}

void Navigator::addScreen(ScreenId id, ScreenFactory make)
{
    m_pending.append({id, std::move(make)});
}

void Navigator::createPendingScreens()
{
    while (!m_pending.isEmpty()) {
        auto [id, make] = m_pending.takeFirst();
        addScreen(id, make());
    }
}

ScreenWindow* Navigator::made(ScreenId id) const
{
    for (const auto& [screenId, screen] : m_screens)
        if (screenId == id)
            return screen;
    return nullptr;
}

ScreenWindow* Navigator::screen(ScreenId id)
{
    if (ScreenWindow* screen = made(id))
        return screen;
    // Asked for before its turn: it is made now, with those before it.
    createPendingScreens();
    return made(id);
}

QList<ScreenWindow*> Navigator::screens() const
{
    QList<ScreenWindow*> all;
    for (const auto& entry : m_screens)
        all << entry.second;
    return all;
}

void Navigator::showMainScreen()
{
    ScreenWindow* main = mainScreen();
    if (!main)
        return;
    if (QScreen* display = QGuiApplication::primaryScreen())
        main->placeWithin(display->availableGeometry(), display->geometry().topLeft());
    main->show();
    // A window manager activates a new window itself; without one, the keys would go nowhere.
    main->activateWindow();
    // The other screens are made once the student sees the first one: what the first paint does
    // not need does not delay it. A click that comes before this makes them itself (screen()).
    afterFirstPaint(main, this, [this] {
        emit mainScreenPainted();
        try {
            createPendingScreens();
        } catch (...) {
            emit screensFailed(std::current_exception());
            return;
        }
        emit screensMade();
    });
}

void Navigator::show(ScreenId target, ScreenWindow* from)
{
    ScreenWindow* to = screen(target);
    if (!to)
        return;
    // Whatever the target needs before it appears is made while the student still sees the
    // screen he is on; if that fails, he stays there and the error is reported.
    to->prepareShow();
    // On the display the student is looking at, inside what it shows.
    QScreen* display = from && from->isVisible() ? from->screen() : QGuiApplication::primaryScreen();
    if (display)
        to->placeWithin(display->availableGeometry(), display->geometry().topLeft());
    if (from && from != to) {
        from->hide();
        m_cameFrom.insert(to, from);
    } else if (!from) {
        m_cameFrom.remove(to);
    }
    to->show();
    // Opened from the keyboard, the screen's first control takes the focus, with its frame, so
    // that the student goes on from there.
    if (m_keyboardInput)
        to->focusFirstControl();
    else
        to->setAttribute(Qt::WA_KeyboardFocusChange, false);
    to->raise();
    to->activateWindow();
}

void Navigator::returnFrom(ScreenWindow* screen)
{
    ScreenWindow* back = m_cameFrom.value(screen, mainScreen());
    if (!back || back == screen)
        return;
    screen->hide();
    back->show();
    back->raise();
    back->activateWindow();
}

void Navigator::closeMain()
{
    if (ScreenWindow* main = mainScreen())
        main->close();
}

bool Navigator::eventFilter(QObject* watched, QEvent* event)
{
    // Whether the student works with the keyboard or the mouse decides whether a screen he opens
    // gives its first control the focus, and whether focus frames show.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        m_keyboardInput = true;
        break;
    case QEvent::MouseButtonPress:
        m_keyboardInput = false;
        if (watched->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(watched)->window();
            if (window->testAttribute(Qt::WA_KeyboardFocusChange)) {
                window->setAttribute(Qt::WA_KeyboardFocusChange, false);
                if (QWidget* focused = window->focusWidget())
                    focused->update();
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
