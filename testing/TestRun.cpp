#include "testing/TestRun.h"

#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString RightMessage = u"Вы ответили правильно"_s;
const QString WrongMessage = u"Вы ошиблись"_s;
const QString AllAnsweredMessage = u"Вы ответили на все вопросы"_s;

// The key is kept as text in the bank and read as a number only when an answer is judged, so a
// damaged key shows up as an error report rather than as a silently wrong verdict.
int KeyToInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw std::runtime_error(u"'%1' is not a valid integer value"_s.arg(text).toStdString());
    return value;
}

} // namespace

TestRun::TestRun(const QuestionTable& bank, TestScreen& screen, NoticeFunction notice)
    : m_bank(bank), m_screen(screen), m_notice(std::move(notice))
{
}

void TestRun::Start()
{
    m_questionIndex = 0;
    m_rightAnswers = 0;
    Present(0);
}

void TestRun::Present(int row)
{
    m_screen.SetQuestion(m_bank.Cell(row, QuestionTable::QuestionColumn));
    QStringList answers;
    for (int i = 0; i < QuestionTable::AnswerCount; ++i)
        answers << m_bank.Cell(row, QuestionTable::FirstAnswerColumn + i);
    m_screen.SetAnswers(answers);
}

void TestRun::Answer(int chosen)
{
    // Once every question is answered there is no row left to judge: say so again and keep the
    // result as it stands.
    if (Finished()) {
        m_notice(AllAnsweredMessage);
        return;
    }

    const int right = KeyToInt(m_bank.Cell(m_questionIndex, QuestionTable::RightAnswerColumn));
    if (right == chosen) {
        ++m_rightAnswers;
        m_notice(RightMessage);
    } else {
        m_notice(WrongMessage);
    }

    ++m_questionIndex;
    if (m_questionIndex < m_bank.Count()) {
        Present(m_questionIndex);
        return;
    }

    m_notice(AllAnsweredMessage);
    const int percent = Percent(m_rightAnswers, m_bank.Count());
    m_screen.SetScore(ScoreText(percent));
    const QString grade = GradeMessage(percent);
    if (!grade.isEmpty())
        m_notice(grade);
}

int TestRun::Percent(int rightAnswers, int questionCount)
{
    return rightAnswers * 100 / questionCount;
}

QString TestRun::ScoreText(int percent)
{
    // Shortest general form of the value held as a float: 82 prints as "82".
    const float value = static_cast<float>(percent);
    return QString::number(value, 'g', 7) + u'%';
}

QString TestRun::GradeMessage(int percent)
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
