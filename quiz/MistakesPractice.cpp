#include "quiz/MistakesPractice.h"

#include "quiz/QuizRun.h"

#include <utility>

using namespace Qt::StringLiterals;

MistakesPractice::MistakesPractice(PracticeView& view) : m_view(view) {}

void MistakesPractice::start(const QuestionBank& bank, const QList<Mistake>& mistakes)
{
    m_questions.clear();
    for (const Mistake& mistake : mistakes) {
        const int row = mistake.number - 1;
        if (row < 0 || row >= bank.count())
            continue;
        m_questions << Asked{bank.at(row), mistake};
    }
    m_pass.clear();
    for (int index = 0; index < m_questions.size(); ++index)
        m_pass << index;
    m_missed.clear();
    m_at = 0;
    m_done = 0;
    if (m_questions.isEmpty()) {
        m_stage = Stage::Finished;
        m_view.finish(closingLine());
        return;
    }
    ask();
}

void MistakesPractice::ask()
{
    m_stage = Stage::Asking;
    const Asked& asked = m_questions.at(m_pass.at(m_at));
    m_view.askQuestion(QuizRun::progressText(m_at + 1, static_cast<int>(m_pass.size())), asked.question.text,
                       asked.question.answers);
}

void MistakesPractice::answer(int chosen)
{
    if (m_stage != Stage::Asking)
        return;
    const int index = m_pass.at(m_at);
    const Asked& asked = m_questions.at(index);
    const bool right = asked.question.right.contains(chosen);
    if (right)
        ++m_done;
    else
        m_missed << index;
    m_stage = Stage::Judged;
    m_view.showVerdict(QuizRun::verdict(right, asked.question, chosen), right, asked.mistake);
}

void MistakesPractice::next()
{
    if (m_stage != Stage::Judged)
        return;
    if (++m_at == m_pass.size()) {
        if (m_missed.isEmpty()) {
            m_stage = Stage::Finished;
            m_view.finish(closingLine());
            return;
        }
        m_pass = std::exchange(m_missed, {});
        m_at = 0;
    }
    ask();
}

void MistakesPractice::stop()
{
    m_stage = Stage::Idle;
}

int MistakesPractice::questionNumber() const
{
    if (!inProgress())
        return 0;
    return m_questions.at(m_pass.at(m_at)).mistake.number;
}

QString MistakesPractice::closingLine()
{
    return u"Все ошибки исправлены"_s;
}
