#pragma once

#include "shell/Screen.h"

// The quiz menu: what zootechny is, the three quizzes, and the ways back. Wherever the window's
// pixels are pure black it is see-through and lets clicks pass to what lies behind.
class QuizMenuScreen : public Screen
{
    Q_OBJECT
public:
    QuizMenuScreen();

    // Renders the window and makes its pure-black pixels see-through.
    void updateTransparency();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void scheduleTransparency();

    bool m_transparencyPending = false;
};
