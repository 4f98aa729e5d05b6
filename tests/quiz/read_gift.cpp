// Prints what the program's reader finds in a GIFT file, as JSON: its questions with their answers
// and right positions, or its faults. For the comparison with a reader written apart from it.
//
//   zoo_read_gift FILE.gift

#include "quiz/GiftReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: zoo_read_gift FILE.gift\n", stderr);
        return 2;
    }
    QFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const GiftReading reading = readGift(file.readAll());
    QJsonArray questions;
    for (int row = 0; row < reading.bank.count(); ++row) {
        const Question& question = reading.bank.at(row);
        QJsonArray right;
        for (int position : question.right)
            right << position;
        questions << QJsonObject{{u"text"_s, question.text},
                                 {u"answers"_s, QJsonArray::fromStringList(question.answers)},
                                 {u"right"_s, right}};
    }
    QJsonArray faults;
    for (const GiftFault& fault : reading.faults)
        faults << QJsonObject{{u"line"_s, fault.line}, {u"text"_s, fault.text}};
    const QJsonObject result{{u"questions"_s, questions}, {u"faults"_s, faults}};
    std::fputs(QJsonDocument(result).toJson().constData(), stdout);
    return 0;
}
