/*
 * Builds the review of a run from the bank and the chosen positions, and words its lines.
 * mistakesOf() makes a Mistake for each choice the bank does not accept, and the two text
 * functions phrase its right answers and its passages.
 */
#include "quiz/QuizReview.h"

using namespace Qt::StringLiterals;

QList<Mistake> mistakesOf(const QuestionBank& bank, const QList<int>& choices)
{
    QList<Mistake> mistakes;
    // Bounded by both lists, so a run broken off after 3 of 40 questions is reviewed for those 3
    // alone.
    for (int row = 0; row < choices.size() && row < bank.count(); ++row) {
        const int chosen = choices.at(row);
        if (bank.isRight(row, chosen))
            continue;
        const Question& question = bank.at(row);
        const bool answered = chosen >= 0 && chosen < question.answers.size();
        Mistake mistake{.number = row + 1,
                        .question = question.text.trimmed(),
                        .given = answered ? bank.plainAnswer(row, chosen) : QString(),
                        .right = {},
                        .passages = passagesFor(bank, row),
                        .explanation = {}};
        for (int position : question.right)
            mistake.right << bank.plainAnswer(row, position);
        QStringList explanation;
        // value() tolerates a feedback list shorter than the answers; at() is reached only once
        // value() has found text there.
        if (answered && !question.feedback.value(chosen).isEmpty())
            explanation << question.feedback.at(chosen);
        if (!question.generalFeedback.isEmpty())
            explanation << question.generalFeedback;
        mistake.explanation = explanation.join(u' ');
        mistakes << mistake;
    }
    return mistakes;
}

QString rightAnswerText(const Mistake& mistake)
{
    return u"Правильный ответ: "_s + mistake.right.join(u" или "_s);
}

QString whereTaughtText(const Passage& passage)
{
    // arg() below applies to the heading's literal alone, so a "%1" within the document's name is
    // left as it is.
    const QString words = u"Где об этом сказано: "_s + documentName(passage.place.document);
    return passage.heading.isEmpty() ? words : words + u", «%1»"_s.arg(passage.heading);
}
