#pragma once

#include "widgets/Controls.h"
#include "widgets/ScreenWindow.h"

// The test menu: what zootechny is, the three tests, and the ways back. Wherever the window's
// pixels are pure black it is see-through and lets clicks pass to what lies behind.
class QuizMenuScreen : public ScreenWindow
{
    Q_OBJECT
public:
    QuizMenuScreen();

    Picture* background;
    TextLabel* definitionLine1;
    TextLabel* definitionLine2;
    TextLabel* definitionLine3;
    TextLabel* definitionLine4;
    FlatButton* lecture1QuizButton;
    FlatButton* lecture3QuizButton;
    FlatButton* finalQuizButton;
    FlatButton* lecturesButton;
    FlatButton* welcomeButton;

    void backToWelcome();
    void openLecture3Quiz();
    void backToLectures();
    void openFinalQuiz();
    void openLecture1Quiz();

    // Renders the window and makes its pure-black pixels see-through.
    void updateTransparency();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void scheduleTransparency();
    bool m_transparencyPending = false;
};

extern QuizMenuScreen* quizMenuScreen;
