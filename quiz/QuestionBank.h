#pragma once

#include <QString>

#include <array>
#include <cstddef>

// One question: the question text, four answers in display order, and the zero-based position
// of the right answer kept as decimal text, the way the course author wrote the banks.
using QuestionRow = std::array<const char*, 6>;

// A question bank: a fixed table of rows, built at compile time and never changed.
class QuestionBank
{
public:
    static constexpr int QuestionColumn = 0;
    static constexpr int FirstAnswerColumn = 1;
    static constexpr int AnswerCount = 4;
    static constexpr int RightAnswerColumn = 5;

    template <std::size_t N>
    constexpr QuestionBank(const QuestionRow (&rows)[N]) : m_rows(rows), m_count(static_cast<int>(N))
    {
    }

    constexpr int count() const { return m_count; }

    // Callers stay inside 0 <= row < count() and 0 <= column <= 5.
    QString cell(int row, int column) const { return QString::fromUtf8(m_rows[row][column]); }

private:
    const QuestionRow* m_rows;
    int m_count;
};
