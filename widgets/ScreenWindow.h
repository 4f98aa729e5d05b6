#pragma once

#include "widgets/DesignedPlace.h"
#include "widgets/DockLayout.h"

#include <QRect>
#include <QScrollArea>

// A screen: a top-level window with its designed outer position and size, a sizeable frame with
// minimise and maximise boxes, and a client area that scrolls when controls reach beyond it.
// Controls are children of client(), placed in client coordinates.
// The outer rectangle a window of that designed outer rectangle takes on an available area: the
// designed one where it fits, otherwise moved just enough, and made smaller only to fit at all.
QRect fittedRect(const QRect& designed, const QRect& available);

inline QRect toQRect(const DesignedRect& rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

class ScreenWindow : public QScrollArea
{
    Q_OBJECT
public:
    // The designed frame (see DesignedPlace.h) as Qt's margins.
    static constexpr QMargins DesignFrame{DesignedFrame.left, DesignedFrame.top, DesignedFrame.right,
                                          DesignedFrame.bottom};

    ScreenWindow(const QString& caption, const QRect& outerGeometry);
    explicit ScreenWindow(const ScreenPlace& place);

    QWidget* client() const { return m_client; }
    QRect designedGeometry() const { return m_designed; }

    // The client's layout, which docks controls to its edges or lets them fill it: docked
    // controls follow resizing and do not make the screen scroll. The others stay where they are
    // put.
    DockLayout* dockLayout() const { return m_dockLayout; }

    // Called before the screen is shown by a switch from another screen: whatever must exist
    // before the window first appears is made here. May throw; the switch then does not happen.
    virtual void prepareShow() {}

    // Places the window at its designed place on that area of a display (the area's own origin
    // being the designed origin), or, where it does not fit, as near to it as fits: moved left
    // and up just enough, and made smaller only if it is larger than the area, its content then
    // scrolling.
    void placeWithin(const QRect& available, const QPoint& origin = {});

    // The first control in the order Tab goes through the screen, or null.
    QWidget* firstControl() const;
    // Gives it the focus as Tab would, its focus frame showing: for a screen opened by keyboard.
    void focusFirstControl();

signals:
    // The window was closed through its frame or by close().
    void closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange();

    QWidget* m_client;
    DockLayout* m_dockLayout;
    QRect m_designed;
    bool m_arranging = false;
    bool m_placed = false;
};
