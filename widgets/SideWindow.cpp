#include "widgets/SideWindow.h"

#include "widgets/Accessibility.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

SideWindow::SideWindow(QWidget* screen) : QWidget(screen, Qt::Window)
{
    Accessibility::install();
}

void SideWindow::placeOverScreen(const QSize& preferred)
{
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* display = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!display)
        return;
    const QRect free = display->availableGeometry();
    // The frame takes its share too.
    const QSize room = free.size() - QSize(16, 48);
    resize(preferred.boundedTo(room));
    QRect place(QPoint(), size());
    place.moveCenter(owner ? owner->frameGeometry().center() : free.center());
    place.moveRight(std::min(place.right(), free.right() - 8));
    place.moveBottom(std::min(place.bottom(), free.bottom() - 40));
    place.moveLeft(std::max(place.left(), free.left()));
    place.moveTop(std::max(place.top(), free.top()));
    move(place.topLeft());
}
