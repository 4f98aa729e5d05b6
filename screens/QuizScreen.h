#pragma once

#include "quiz/QuizRun.h"
#include "widgets/AnswerGroup.h"
#include "widgets/Controls.h"
#include "widgets/ScreenWindow.h"

// Where a test screen puts its picture, its answer group and its score.
struct QuizLayout
{
    QRect window; // outer geometry
    QRect image;  // the picture's place; an empty rectangle fills the client area
    QRect group;  // the question and its answers
    QColor groupColor;
    QPoint score;
};

// What the three test screens share: the background, the answer group that shows the run's
// question and answers, and the score label.
class QuizScreen : public ScreenWindow, public QuizView
{
    Q_OBJECT
public:
    explicit QuizScreen(const QuizLayout& layout);

    Picture* background;
    AnswerGroup* answers;
    TextLabel* score;

    // The screen's test run; it lives in the screen's module for the whole program.
    virtual QuizRun& run() = 0;

    void setQuestion(const QString& caption) override;
    void setAnswers(const QStringList& answers) override;
    void setScore(const QString& text) override;

protected:
    // Every button on a test screen uses the default font.
    FlatButton* addButton(const char* name, const QRect& geometry, const QString& caption);
};
