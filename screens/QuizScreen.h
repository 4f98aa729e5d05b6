#pragma once

#include "quiz/QuizRun.h"
#include "shell/ScreenId.h"
#include "widgets/ScreenWindow.h"

#include <QColor>

#include <optional>

class AnswerGroup;
class Announcer;
class Application;
class TextLabel;

// Where a quiz screen's button sits and, for a button that leaves, where it leads.
struct QuizButton
{
    QRect place;
    ScreenId target = ScreenId::Welcome;
};

// What makes one quiz screen: its bank, its geometry and colours, and where its buttons lead.
struct QuizDescription
{
    const QuestionBank& bank;
    ScreenPlace window; // caption and outer geometry
    QRect background;   // the picture's place; an empty rectangle fills the client area
    QRect answers;      // the question and its answers
    QColor answersColor;
    QPoint score;
    QRect next;                     // «Далее»
    QRect stop;                     // «Закончить тестирование»
    QuizButton review;              // «Повторить материал»
    QuizButton leave;               // «Вернуться»
    std::optional<QuizButton> back; // «Назад»
};

// The three quizzes of the course.
QuizDescription finalQuiz();
QuizDescription lecture1Quiz();
QuizDescription lecture3Quiz();

// A quiz on its own screen: the question and its answers, «Далее» to answer, the score once every
// question is answered, and the ways out. The screen's run starts with the screen and is never
// reset by leaving it: coming back continues where the student stopped.
class QuizScreen : public ScreenWindow, private QuizView
{
    Q_OBJECT
public:
    QuizScreen(Application& app, const QuizDescription& description);

    QuizRun& run() { return m_run; }

private:
    void setQuestion(const QString& text) override;
    void setAnswers(const QStringList& answers) override;
    void clearChoice() override;
    void setScore(const QString& text) override;

    void answerQuestion();
    void stopTesting();
    void reviewMaterial();
    void leaveQuiz();
    void backToMenu();

    Application& m_app;
    ScreenId m_reviewTarget;
    ScreenId m_leaveTarget;
    ScreenId m_backTarget = ScreenId::QuizMenu;
    AnswerGroup* m_answers = nullptr;
    TextLabel* m_score = nullptr;
    Announcer* m_announcer = nullptr;
    QuizRun m_run;
};
