#pragma once

#include <QList>
#include <QObject>

#include <array>

class QAction;
class QPoint;
class WebView;

// What a student does with the document on view, each command once, as an action with its keys:
// back and forward, copy and select all, find and its steps, larger, smaller and the normal size,
// and print. The screen that shows the view adds them, and while it is on view their keys work
// wherever the focus is on it; the view's context menu shows the same actions. Each is enabled
// while it can act, as the view reports: a document on view, a way back or forward, and, when
// the menu is asked for, a selection (the view does not report a new selection as it is made).
class ReaderActions : public QObject
{
    Q_OBJECT
public:
    enum Command {
        Back,
        Forward,
        Copy,
        SelectAll,
        Find,
        FindNext,
        FindPrevious,
        ZoomIn,
        ZoomOut,
        ZoomReset,
        Print,
    };

    // Made beside the view, which owns them.
    explicit ReaderActions(WebView* view);

    QAction* action(Command command) const { return m_actions[command]; }
    // Every one, in the order of the commands.
    QList<QAction*> actions() const;

    // The view's context menu, at that place: within the course, nothing but reading. It is not
    // modal: the student goes on with the keyboard or the mouse, and the menu goes away.
    void showMenu(const QPoint& globalPosition);

private:
    void add(Command command, const char* name, const QString& text, const QList<QKeySequence>& keys);
    void updateEnabled();

    WebView* m_view;
    std::array<QAction*, Print + 1> m_actions{};
};
