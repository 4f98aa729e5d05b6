// Prints the three question banks as JSON, for the test that reads them back over the
// accessibility bus: {"final": [{"question": …, "answers": […], "right": N, "accepted": [N, …]}, …], …}

#include "quiz/Banks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

int main()
{
    QJsonObject banks;
    const std::pair<const char*, const QuestionBank*> all[] = {
        {"final", &FinalQuizBank}, {"lecture1", &Lecture1QuizBank}, {"lecture3", &Lecture3QuizBank}};
    for (const auto& [name, bank] : all) {
        QJsonArray rows;
        for (int row = 0; row < bank->count(); ++row) {
            const QStringList answers = bank->answers(row);
            QJsonArray accepted;
            for (int position = 0; position < answers.size(); ++position)
                if (bank->isRight(row, position))
                    accepted.append(position);
            rows.append(QJsonObject{{QStringLiteral("question"), bank->question(row)},
                                    {QStringLiteral("answers"), QJsonArray::fromStringList(answers)},
                                    {QStringLiteral("right"), bank->rightAnswer(row)},
                                    {QStringLiteral("accepted"), accepted}});
        }
        banks.insert(QString::fromLatin1(name), rows);
    }
    std::fputs(QJsonDocument(banks).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}
