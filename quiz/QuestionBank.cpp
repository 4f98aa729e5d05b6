/*
 * Turns the compile-time rows into runtime questions and strips the answer numbers for display.
 * questionOf() copies a row's UTF-8 text into a Question, and a QuestionBank holds such questions.
 * The bank's plainAnswer() passes a text on to the free function of that name only when the bank
 * was made with numbered answers.
 */
#include "quiz/QuestionBank.h"

#include <QRegularExpression>

#include <utility>

using namespace Qt::StringLiterals;

QuestionBank::QuestionBank(QList<Question> questions, bool numberedAnswers)
    : m_questions(std::move(questions)), m_numberedAnswers(numberedAnswers)
{
}

QString QuestionBank::plainAnswer(int row, int position) const
{
    // value() gives an empty string for a position outside the answers, so -1 reads as empty; the
    // row itself must be in range.
    const QString text = answers(row).value(position);
    return m_numberedAnswers ? ::plainAnswer(text) : text.trimmed();
}

QString plainAnswer(const QString& text)
{
    // Every answer of the built-in banks ends in its number, 1 to 4, with or without a space before it.
    static const QRegularExpression gluedNumber(u"\\s*[1-4]\\s*$"_s);
    QString plain = text;
    plain.remove(gluedNumber);
    return plain.trimmed();
}

Question questionOf(const QuestionRow& row, QList<Passage> passages)
{
    Question question;
    question.text = QString::fromUtf8(row.text);
    question.passages = std::move(passages);
    // The keyed position goes in first because rightAnswer() reads the front of this list. The
    // loop then skips it: right 2 with alsoRight {0} gives {2, 0}.
    question.right << row.right;
    for (int position = 0; position < AnswersPerRow; ++position) {
        question.answers << QString::fromUtf8(row.answers[static_cast<std::size_t>(position)]);
        question.feedback << QString();
        if (position != row.right && row.accepts(position))
            question.right << position;
    }
    return question;
}
