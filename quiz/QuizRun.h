#pragma once

#include "quiz/QuestionBank.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// What a quiz run needs of its screen: the answer group and the score label.
class QuizView
{
public:
    virtual ~QuizView() = default;
    virtual void setQuestion(const QString& text) = 0;
    // Replaces the answer texts in place: the selected position, if any, stays.
    virtual void setAnswers(const QStringList& answers) = 0;
    virtual void clearChoice() = 0;
    virtual void setScore(const QString& text) = 0;
    // Where the student is in the quiz, «Вопрос 3 из 40», while a question waits for its answer;
    // empty once every question is answered.
    virtual void setProgress(const QString& text) = 0;
    // Whether the run is over, so that the student may go through his mistakes: false from the
    // start, true once the last answer has been judged and the result said.
    virtual void offerReview(bool offered) = 0;
};

// One quiz from its first question to its grade. Every message goes to the notice function,
// which returns once the student has closed it. A finished quiz stays finished until it is
// started again.
class QuizRun
{
public:
    using NoticeFunction = std::function<void(const QString&)>;

    QuizRun(const QuestionBank& bank, QuizView& view, NoticeFunction notice);

    // The first question, nothing chosen, nothing answered and no score.
    void start();
    // chosen: the answer group's selected position, from 0, or -1 when nothing is selected. The keyed
    // answer and any further right answer of the row count alike.
    void answer(int chosen);

    int questionIndex() const { return m_questionIndex; }
    int rightAnswers() const { return m_rightAnswers; }
    // The positions chosen for the questions answered so far, in order; -1 where nothing was.
    const QList<int>& choices() const { return m_choices; }
    const QuestionBank& bank() const { return m_bank; }
    bool finished() const { return m_questionIndex >= m_bank.count(); }

    // The percent of right answers (truncated), its text for the score label, and the grade
    // message for a percent (empty when there is none).
    static int percent(int rightAnswers, int questionCount);
    static QString scoreText(int percent);
    static QString gradeMessage(int percent);
    // «Вопрос N из M» and the verdict on an answer, as a quiz and a practice of its mistakes say them:
    // «Вы ответили правильно» or «Вы ошиблись», and what the question's author wrote to that answer.
    static QString progressText(int number, int count);
    static QString verdict(bool right, const Question& question, int chosen);

private:
    void present(int row);

    const QuestionBank& m_bank;
    QuizView& m_view;
    NoticeFunction m_notice;
    int m_questionIndex = 0;
    int m_rightAnswers = 0;
    QList<int> m_choices;
};
