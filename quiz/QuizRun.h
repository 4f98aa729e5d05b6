#pragma once

#include "quiz/QuestionBank.h"

#include <QString>
#include <QStringList>

#include <functional>

// What a test run needs of its screen: the answer group and the score label.
class QuizView
{
public:
    virtual ~QuizView() = default;
    virtual void setQuestion(const QString& caption) = 0;
    // Replaces the four answer texts in place: the selected position, if any, stays.
    virtual void setAnswers(const QStringList& answers) = 0;
    virtual void setScore(const QString& text) = 0;
};

// Shows a message to the student and returns once the student has closed it.
using NoticeFunction = std::function<void(const QString&)>;

// One test from its first question to its grade. The run never resets: a finished test stays
// finished for the rest of the program.
class QuizRun
{
public:
    QuizRun(const QuestionBank& bank, QuizView& screen, NoticeFunction notice);

    void start();
    void present(int row);
    // chosen: the answer group's selected position, 0..3, or -1 when nothing is selected.
    void answer(int chosen);

    int questionIndex() const { return m_questionIndex; }
    int rightAnswers() const { return m_rightAnswers; }
    bool finished() const { return m_questionIndex >= m_bank.count(); }

    // The percent of right answers (truncated), its text for the score label, and the grade message
    // for a percent (empty when there is none).
    static QString scoreText(int percent);
    static int percent(int rightAnswers, int questionCount);
    static QString gradeMessage(int percent);

private:
    const QuestionBank& m_bank;
    QuizView& m_screen;
    NoticeFunction m_notice;
    int m_questionIndex = 0;
    int m_rightAnswers = 0;
};
