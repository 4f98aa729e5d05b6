#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>

// One question: its text, four answers in display order, and the zero-based position of the
// right one among them.
struct Question
{
    const char* text;
    std::array<const char*, 4> answers;
    int right;
};

// A question bank: a fixed table of questions, built at compile time and never changed.
class QuestionBank
{
public:
    static constexpr int AnswerCount = 4;

    template <std::size_t N>
    constexpr QuestionBank(const Question (&rows)[N]) : m_rows(rows), m_count(static_cast<int>(N))
    {
    }

    constexpr int count() const { return m_count; }

    // Callers stay inside 0 <= row < count().
    QString question(int row) const { return QString::fromUtf8(m_rows[row].text); }
    QStringList answers(int row) const
    {
        QStringList texts;
        for (const char* answer : m_rows[row].answers)
            texts << QString::fromUtf8(answer);
        return texts;
    }
    constexpr int rightAnswer(int row) const { return m_rows[row].right; }

private:
    const Question* m_rows;
    int m_count;
};

// True when every row's right answer is one of its four: checked at compile time for each bank.
template <std::size_t N>
constexpr bool rightAnswersInRange(const Question (&rows)[N])
{
    for (const Question& row : rows)
        if (row.right < 0 || row.right >= QuestionBank::AnswerCount)
            return false;
    return true;
}
