#pragma once

#include "shell/ScreenId.h"
#include "widgets/ScreenWindow.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <exception>
#include <functional>
#include <utility>

// The program's screens by their ids: owns them from their creation to its own end, makes the
// later ones once the main screen is painted, and switches from one to another. Whether the
// student works with the keyboard or the mouse decides how a screen it shows takes the focus.
class Navigator : public QObject
{
    Q_OBJECT
public:
    using ScreenFactory = std::function<ScreenWindow*()>;

    explicit Navigator(QObject* parent = nullptr);
    ~Navigator() override;

    // Takes a screen, hidden. The first screen added is the main screen.
    void addScreen(ScreenId id, ScreenWindow* screen);
    // Takes a screen that is made later: once the main screen has been painted, from the event
    // loop, or at once when the program needs it before that. Screens are made in the order
    // they were added, whichever is asked for first.
    void addScreen(ScreenId id, ScreenFactory make);
    // Makes every screen added to be made later, in their order.
    void createPendingScreens();
    // Deletes every screen, in their order.
    void deleteScreens();

    ScreenWindow* screen(ScreenId id);
    template <typename T>
    T* screen(ScreenId id)
    {
        return qobject_cast<T*>(screen(id));
    }
    // In the order they were added.
    QList<ScreenWindow*> screens() const;
    ScreenWindow* mainScreen() const { return m_screens.isEmpty() ? nullptr : m_screens.first().second; }

    // Shows the main screen at its place on the primary display, and makes the other screens once
    // it is painted (mainScreenPainted(), then screensMade()).
    void showMainScreen();

    // Hides the screen the student is on and shows the target, which comes to the front and
    // takes the focus. Nothing else passes between screens: the target shows the state it last
    // had.
    void show(ScreenId target, ScreenWindow* from);
    // Takes the student from a screen back to the one he came to it from (the main screen when
    // he came from none), as if he had never left that one.
    void returnFrom(ScreenWindow* screen);
    // Closes the main screen, which ends the program.
    void closeMain();

signals:
    // A screen has been made and taken, hidden.
    void screenAdded(ScreenId id, ScreenWindow* screen);
    // A screen was closed through its frame, or by close().
    void screenClosed();
    // The main screen shown by showMainScreen() has been painted.
    void mainScreenPainted();
    // After that, every screen has been made.
    void screensMade();
    // Making the screens after the first paint failed: the program cannot go on.
    void screensFailed(std::exception_ptr error);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The screen of that id if it is made, without making any.
    ScreenWindow* made(ScreenId id) const;

    QList<std::pair<ScreenId, ScreenWindow*>> m_screens;
    QList<std::pair<ScreenId, ScreenFactory>> m_pending;
    // For each screen, the one it was last shown from.
    QHash<ScreenWindow*, ScreenWindow*> m_cameFrom;
    bool m_keyboardInput = false;
};
