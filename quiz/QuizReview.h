#pragma once

#include "quiz/Passages.h"
#include "quiz/QuestionBank.h"

#include <QList>
#include <QString>
#include <QStringList>

// One question the student answered wrongly, or with nothing chosen, as the review shows it.
struct Mistake
{
    int number;        // the question's number in its test, from 1
    QString question;  // as the bank has it
    QString given;     // the answer chosen, plain; empty when nothing was chosen
    QStringList right; // every accepted answer, plain, the keyed one first
    QList<Passage> passages;
    QString explanation; // what the teacher wrote to the answer chosen and to the question
};

// The questions of a run answered wrongly or with nothing chosen, in their order. `choices`
// holds the position chosen for each question answered, -1 for none.
QList<Mistake> mistakesOf(const QuestionBank& bank, const QList<int>& choices);

// How the review and the practice of mistakes say a mistake's right answers, «Правильный ответ:
// разведение или кормление», and where a passage teaches them, «Где об этом сказано: Лекция 1,
// «Общая зоотехния»» (without the heading where the passage has none: a whole document).
QString rightAnswerText(const Mistake& mistake);
QString whereTaughtText(const Passage& passage);
