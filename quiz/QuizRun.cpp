#include "quiz/QuizRun.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {
const QString RightMessage = u"Вы ответили правильно"_s;
const QString WrongMessage = u"Вы ошиблись"_s;
const QString AllAnsweredMessage = u"Вы ответили на все вопросы"_s;
} // namespace

QuizRun::QuizRun(const QuestionBank& bank, QuizView& view, NoticeFunction notice)
    : m_bank(bank), m_view(view), m_notice(std::move(notice))
{
}

void QuizRun::start()
{
    m_questionIndex = 0;
    m_rightAnswers = 0;
    m_choices.clear();
    if (m_bank.isEmpty())
        m_view.setProgress({});
    else
        present(0);
    m_view.clearChoice();
    m_view.setScore({});
    m_view.offerReview(false);
}

void QuizRun::present(int row)
{
    m_view.setQuestion(m_bank.question(row));
    m_view.setAnswers(m_bank.answers(row));
    m_view.setProgress(progressText(row + 1, m_bank.count()));
}

void QuizRun::answer(int chosen)
{
    // Once every question is answered there is no row left to judge: say so again and keep the
    // result as it stands.
    if (finished()) {
        m_notice(AllAnsweredMessage);
        return;
    }

    m_choices << chosen;
    const bool right = m_bank.isRight(m_questionIndex, chosen);
    if (right)
        ++m_rightAnswers;
    m_notice(verdict(right, m_bank.at(m_questionIndex), chosen));

    ++m_questionIndex;
    if (m_questionIndex < m_bank.count()) {
        present(m_questionIndex);
        return;
    }

    m_notice(AllAnsweredMessage);
    // The count gives way to the score.
    m_view.setProgress({});
    const int result = percent(m_rightAnswers, m_bank.count());
    m_view.setScore(scoreText(result));
    const QString grade = gradeMessage(result);
    if (!grade.isEmpty())
        m_notice(grade);
    m_view.offerReview(true);
}

QString QuizRun::verdict(bool right, const Question& question, int chosen)
{
    // What a teacher wrote to the answer and to the question follows the verdict, as Moodle shows it.
    QStringList words{right ? RightMessage : WrongMessage};
    if (const QString said = question.feedback.value(chosen); !said.isEmpty())
        words << said;
    if (!question.generalFeedback.isEmpty())
        words << question.generalFeedback;
    return words.join(u"\n\n"_s);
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

QString QuizRun::progressText(int number, int count)
{
    return u"Вопрос %1 из %2"_s.arg(number).arg(count);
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
