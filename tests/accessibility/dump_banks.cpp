// Prints the three question banks as JSON, for the test that reads them back over the
// accessibility bus: {"final": [{"question": …, "answers": […], "right": N}, …], …}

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
        for (int row = 0; row < bank->count(); ++row)
            rows.append(
                QJsonObject{{QStringLiteral("question"), bank->question(row)},
                            {QStringLiteral("answers"), QJsonArray::fromStringList(bank->answers(row))},
                            {QStringLiteral("right"), bank->rightAnswer(row)}});
        banks.insert(QString::fromLatin1(name), rows);
    }
    std::fputs(QJsonDocument(banks).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}
