#pragma once

#include <QObject>

class QWidget;

// What the mouse and the wheel do over the page, before the page gets them. The page is drawn,
// and takes the mouse, in a widget the engine makes inside the view and may make anew: the filter
// follows each one the view gets.
class PageInputFilter : public QObject
{
    Q_OBJECT
public:
    // Filters the view's input from now on; the view outlives the filter or takes it along.
    PageInputFilter(QWidget* view, QObject* parent);

signals:
    // Ctrl and the wheel over the page: that many steps larger, or smaller when negative. The
    // page is not given the turn.
    void zoomRequested(int steps);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether a mouse event is one the page is not given as it is, and gets instead.
    bool takeMouseEvent(QObject* watched, QEvent* event);
    bool takeWheelEvent(QEvent* event);

    QWidget* m_view;
    // Ctrl+wheel turns in eighths of a degree not yet made into zoom steps (touch pads turn in
    // small amounts).
    int m_wheelTurn = 0;
};
