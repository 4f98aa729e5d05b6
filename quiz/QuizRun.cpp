#include "quiz/QuizRun.h"

#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString RightMessage = u"Вы ответили правильно"_s;
const QString WrongMessage = u"Вы ошиблись"_s;
const QString AllAnsweredMessage = u"Вы ответили на все вопросы"_s;

// The key is kept as text in the bank and read as a number only when an answer is judged, so a
// damaged key shows up as an error report rather than as a silently wrong verdict.
int keyToInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw std::runtime_error(u"'%1' is not a valid integer value"_s.arg(text).toStdString());
    return value;
}

} // namespace

QuizRun::QuizRun(const QuestionBank& bank, QuizView& screen, NoticeFunction notice)
    : m_bank(bank), m_screen(screen), m_notice(std::move(notice))
{
}

void QuizRun::start()
{
    m_questionIndex = 0;
    m_rightAnswers = 0;
    present(0);
}

void QuizRun::present(int row)
{
    m_screen.setQuestion(m_bank.cell(row, QuestionBank::QuestionColumn));
    QStringList answers;
    for (int i = 0; i < QuestionBank::AnswerCount; ++i)
        answers << m_bank.cell(row, QuestionBank::FirstAnswerColumn + i);
    m_screen.setAnswers(answers);
}

void QuizRun::answer(int chosen)
{
    // Once every question is answered there is no row left to judge: say so again and keep the
    // result as it stands.
    if (finished()) {
        m_notice(AllAnsweredMessage);
        return;
    }

    const int right = keyToInt(m_bank.cell(m_questionIndex, QuestionBank::RightAnswerColumn));
    if (right == chosen) {
        ++m_rightAnswers;
        m_notice(RightMessage);
    } else {
        m_notice(WrongMessage);
    }

    ++m_questionIndex;
    if (m_questionIndex < m_bank.count()) {
        present(m_questionIndex);
        return;
    }

    m_notice(AllAnsweredMessage);
    const int result = percent(m_rightAnswers, m_bank.count());
    m_screen.setScore(scoreText(result));
    const QString grade = gradeMessage(result);
    if (!grade.isEmpty())
        m_notice(grade);
}

int QuizRun::percent(int rightAnswers, int questionCount)
{
    return rightAnswers * 100 / questionCount;
}

QString QuizRun::scoreText(int percent)
{
    // Shortest general form of the value held as a float: 82 prints as "82".
    const float value = static_cast<float>(percent);
    return QString::number(value, 'g', 7) + u'%';
}

QString QuizRun::gradeMessage(int percent)
{
    if (percent > 90 && percent <= 100)
        return u"Ваша оценка: 5"_s;
    if (percent > 80 && percent <= 90)
        return u"Ваша оценка: 4"_s;
    if (percent > 70 && percent <= 80)
        return u"Ваша оценка: 3"_s;
    if (percent > 0 && percent <= 70)
        return u"Ваша оценка: 2"_s;
    return {};
}
