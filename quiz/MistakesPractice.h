#pragma once

#include "quiz/QuizReview.h"

#include <QList>
#include <QString>
#include <QStringList>

// What a practice of mistakes needs of its window.
class PracticeView
{
public:
    virtual ~PracticeView() = default;
    // A question to answer, nothing chosen yet. `progress` says where the student is among the
    // questions left: «Вопрос 1 из 2».
    virtual void askQuestion(const QString& progress, const QString& question,
                             const QStringList& answers) = 0;
    // The verdict on the answer just given; after a miss the window shows the mistake's right
    // answers and where they are taught.
    virtual void showVerdict(const QString& verdict, bool right, const Mistake& mistake) = 0;
    // Every question has been answered right once.
    virtual void finish(const QString& closing) = 0;
};

// The questions of a finished test that the student got wrong, asked again until each has been
// answered right once. It is not graded and changes nothing of the test's run.
//
// The round goes in passes: the first asks every mistake in the test's order, each further pass
// the questions missed in the one before, in their order. So a missed question comes back only
// after every other question still left, and twice in a row only when it is the last one left.
class MistakesPractice
{
public:
    enum class Stage {
        Idle,     // no round: never started, or closed
        Asking,   // a question waits for its answer
        Judged,   // its verdict is on view; next() goes on
        Finished, // every question answered right
    };

    explicit MistakesPractice(PracticeView& view);

    // A new round over these mistakes of a test on that bank, in their order; the first question
    // is asked. The round keeps what it asks, so the bank need not outlive the call. Without
    // mistakes there is nothing to ask: the round is finished at once.
    void start(const QuestionBank& bank, const QList<Mistake>& mistakes);
    // Judges the question asked; `chosen` is the position of the answer, -1 for none, which is
    // never right. Does nothing unless a question is asked.
    void answer(int chosen);
    // After a verdict: the next question, or the end of the round. Does nothing before a verdict.
    void next();
    // The student closed the round.
    void stop();

    Stage stage() const { return m_stage; }
    bool inProgress() const { return m_stage == Stage::Asking || m_stage == Stage::Judged; }
    // The questions not yet answered right, the one on view included until it is.
    int questionsLeft() const { return static_cast<int>(m_questions.size()) - m_done; }
    // The question on view (its number in the test, from 1), 0 when none.
    int questionNumber() const;

    static QString closingLine();

private:
    struct Asked
    {
        ::Question question;
        Mistake mistake;
    };

    void ask();

    PracticeView& m_view;
    QList<Asked> m_questions;
    QList<int> m_pass;   // the questions of this pass, by index
    QList<int> m_missed; // those of this pass missed so far: the next pass
    int m_at = 0;        // in m_pass
    int m_done = 0;
    Stage m_stage = Stage::Idle;
};
