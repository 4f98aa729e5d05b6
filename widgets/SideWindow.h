#pragma once

#include <QWidget>

// A window of the program that belongs to a screen and opens over it, such as the review of a
// test's mistakes. A screen reader finds it as a window named by its title.
class SideWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SideWindow(QWidget* screen);

protected:
    // As large as `preferred` where the display has room, never larger than the display's free
    // area, centred over its screen and kept inside the free area.
    void placeOverScreen(const QSize& preferred);
};
