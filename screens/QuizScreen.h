#pragma once

#include "quiz/QuizFile.h"
#include "quiz/QuizRun.h"
#include "shell/Screen.h"

#include <QColor>

#include <optional>

class AnswerGroup;
class Announcer;
class FlatButton;
class PracticeWindow;
class ReviewWindow;
class TextLabel;

// What makes one quiz screen: its bank, its geometry and colours. Where its buttons lead is the
// program's navigation table's business.
struct QuizDescription
{
    const QuestionBank& bank; // the questions built into the program, which a teacher's file may replace
    const char* name;         // how the review of mistakes names the test
    ScreenPlace window;       // caption and outer geometry
    QRect background;         // the picture's place; an empty rectangle fills the client area
    QRect answers;            // the question and its answers
    QColor answersColor;
    QPoint score;
    QPoint progress;           // «Вопрос N из M» while the quiz runs: free space of the screen
    QRect next;                // «Далее»
    QRect stop;                // «Закончить тестирование»
    QRect review;              // «Повторить материал»
    QRect leave;               // «Вернуться»
    std::optional<QRect> back; // «Назад»
    QRect mistakes; // «Разбор ошибок», once the test is finished: free space of the screen
};

// The three quizzes of the course.
QuizDescription finalQuiz();
QuizDescription lecture1Quiz();
QuizDescription lecture3Quiz();

// A quiz on its own screen: «Вопрос N из M», the question and its answers, «Далее» to answer, the
// score once every question is answered, then «Разбор ошибок» (and from there the practice of the
// mistakes), and the ways out. The screen's run starts with the screen and is never reset by
// leaving it: coming back continues where the student stopped.
//
// The questions are the teacher's where the course folder has a file of them, else the built-in
// ones. A teacher's file with a fault gives no test at all: the screen says, where the question
// would be, which file, which line and what is wrong, and only its ways out work.
class QuizScreen : public Screen, private QuizView
{
    Q_OBJECT
public:
    // source: the teacher's questions, or the built-in ones of the description, or a fault.
    QuizScreen(const QuizDescription& description, const QuizSource& source);

    QuizRun& run() { return m_run; }
    // The review of mistakes, once the student has opened it.
    ReviewWindow* review() const { return m_review; }
    // The practice of the mistakes, once the student has asked for it.
    PracticeWindow* practice() const { return m_practice; }

private:
    void setQuestion(const QString& text) override;
    void setAnswers(const QStringList& answers) override;
    void clearChoice() override;
    void setScore(const QString& text) override;
    void setProgress(const QString& text) override;
    void offerReview(bool offered) override;

    void answerQuestion();
    void stopTesting();
    void reviewMaterial();
    void leaveQuiz();
    void goBack();
    void openReview();
    void openPractice();

    QuestionBank m_bank;
    AnswerGroup* m_answers = nullptr;
    TextLabel* m_score = nullptr;
    TextLabel* m_progress = nullptr;
    Announcer* m_announcer = nullptr;
    const char* m_name;
    FlatButton* m_mistakesButton = nullptr;
    ReviewWindow* m_review = nullptr;
    PracticeWindow* m_practice = nullptr;
    QuizRun m_run;
};
