#pragma once

#include "lectures/CoursePlace.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <initializer_list>

// The passage of the course that teaches a question's answer: its place, and its heading as the
// review names it.
struct Passage
{
    CoursePlace place;
    QString heading; // the passage's heading as the document shows it: "Центры одомашнивания"
};

// One question as the student is asked it: its text, its answers in display order, and which of
// them are right.
struct Question
{
    QString text;
    QStringList answers;
    // The positions of the right answers, the keyed one first: several where the question asks
    // for one member of a group of which the answers offer more than one.
    QList<int> right;
    // What the teacher wrote to say after an answer, one text per answer (empty where none), and
    // after the question whatever was answered.
    QStringList feedback;
    QString generalFeedback;
    QList<Passage> passages;
    // The line of its file where the question starts; 0 for a question built into the program.
    int line = 0;
};

// A bank of questions, asked in its order, never changed once made.
class QuestionBank
{
public:
    // The answers a question may offer on a screen.
    static constexpr int MinAnswers = 2;
    static constexpr int MaxAnswers = 6;

    QuestionBank() = default;
    // numberedAnswers: every answer text ends in its own position number ("разведение 1"), which
    // the review leaves out.
    explicit QuestionBank(QList<Question> questions, bool numberedAnswers = false);

    int count() const { return static_cast<int>(m_questions.size()); }
    bool isEmpty() const { return m_questions.isEmpty(); }

    // Callers stay inside 0 <= row < count().
    const Question& at(int row) const { return m_questions.at(row); }
    QString question(int row) const { return at(row).text; }
    QStringList answers(int row) const { return at(row).answers; }
    // The keyed answer.
    int rightAnswer(int row) const { return at(row).right.constFirst(); }
    // Whether choosing `position` answers the row rightly: the keyed answer or a further right one.
    // -1 (nothing chosen) is never right.
    bool isRight(int row, int position) const { return at(row).right.contains(position); }
    QList<Passage> passages(int row) const { return at(row).passages; }
    // An answer as the review writes it: without the number a built-in answer carries, and without
    // the spaces around it.
    QString plainAnswer(int row, int position) const;

private:
    QList<Question> m_questions;
    bool m_numberedAnswers = false;
};

// The banks built into the program are written as compile-time tables of rows, each with four
// answers in display order, the zero-based position of the keyed answer among them, and the
// further positions that are right as well.
inline constexpr int AnswersPerRow = 4;

// Answer positions, written in a row as a brace list: {1, 2}. A position outside the four is kept
// as a mark, so that the bank's compile-time check can refuse it.
class AnswerPositions
{
public:
    constexpr AnswerPositions() = default;
    constexpr AnswerPositions(std::initializer_list<int> positions)
    {
        for (int position : positions) {
            if (position < 0 || position >= AnswersPerRow)
                m_outOfRange = true;
            else
                m_bits |= 1u << position;
        }
    }

    constexpr bool contains(int position) const
    {
        return position >= 0 && position < AnswersPerRow && (m_bits >> position & 1u) != 0;
    }
    constexpr bool inRange() const { return !m_outOfRange; }

private:
    unsigned m_bits = 0;
    bool m_outOfRange = false;
};

struct QuestionRow
{
    const char* text;
    std::array<const char*, AnswersPerRow> answers;
    int right;
    AnswerPositions alsoRight = {};

    constexpr bool accepts(int position) const { return position == right || alsoRight.contains(position); }
};

namespace QuestionBankCheck {
constexpr bool hasText(const char* text)
{
    for (; *text; ++text)
        if (*text != ' ')
            return true;
    return false;
}
} // namespace QuestionBankCheck

// True when every row's keyed answer is one of its four, every further right answer is another
// of the four, and none of them is a blank answer: checked at compile time for each bank.
template <std::size_t N>
constexpr bool answerKeysValid(const QuestionRow (&rows)[N])
{
    for (const QuestionRow& row : rows) {
        if (row.right < 0 || row.right >= AnswersPerRow || !row.alsoRight.inRange() ||
            row.alsoRight.contains(row.right))
            return false;
        for (int position = 0; position < AnswersPerRow; ++position)
            if (row.accepts(position) && !QuestionBankCheck::hasText(row.answers[position]))
                return false;
    }
    return true;
}

// A question of a compile-time row, with the passages that teach its answers.
Question questionOf(const QuestionRow& row, QList<Passage> passages);

// A built-in answer's text without the number glued to its end, and without the spaces around it:
// "разведение 1" and " Индия, Китай3" read "разведение" and "Индия, Китай".
QString plainAnswer(const QString& text);
