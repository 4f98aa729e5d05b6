#pragma once

#include "shell/ScreenId.h"
#include "widgets/ScreenWindow.h"

class Application;

// The quiz menu: what zootechny is, the three quizzes, and the ways back. Wherever the window's
// pixels are pure black it is see-through and lets clicks pass to what lies behind.
class QuizMenuScreen : public ScreenWindow
{
    Q_OBJECT
public:
    explicit QuizMenuScreen(Application& app);

    // Renders the window and makes its pure-black pixels see-through.
    void updateTransparency();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Every button of the menu leads to another screen.
    void open(ScreenId target);
    void scheduleTransparency();

    Application& m_app;
    bool m_transparencyPending = false;
};
