#pragma once

#include "testing/QuestionTable.h"

#include <QString>
#include <QStringList>

#include <functional>

// What a test run needs of its screen: the answer group and the score label.
class TestScreen
{
public:
    virtual ~TestScreen() = default;
    virtual void SetQuestion(const QString& caption) = 0;
    // Replaces the four answer texts in place: the selected position, if any, stays.
    virtual void SetAnswers(const QStringList& answers) = 0;
    virtual void SetScore(const QString& text) = 0;
};

// Shows a message to the student and returns once the student has closed it.
using NoticeFunction = std::function<void(const QString&)>;

// One test from its first question to its grade. The run never resets: a finished test stays
// finished for the rest of the program.
class TestRun
{
public:
    TestRun(const QuestionTable& bank, TestScreen& screen, NoticeFunction notice);

    void Start();
    void Present(int row);
    // chosen: the answer group's selected position, 0..3, or -1 when nothing is selected.
    void Answer(int chosen);

    int QuestionIndex() const { return m_questionIndex; }
    int RightAnswers() const { return m_rightAnswers; }
    bool Finished() const { return m_questionIndex >= m_bank.Count(); }

    // The percent of right answers (truncated), its text for the score label, and the grade message
    // for a percent (empty when there is none).
    static QString ScoreText(int percent);
    static int Percent(int rightAnswers, int questionCount);
    static QString GradeMessage(int percent);

private:
    const QuestionTable& m_bank;
    TestScreen& m_screen;
    NoticeFunction m_notice;
    int m_questionIndex = 0;
    int m_rightAnswers = 0;
};
