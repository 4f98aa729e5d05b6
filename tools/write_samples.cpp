// Writes the tests built into the program as GIFT files for teachers to start from, named as the
// program looks for a teacher's own: "Итоговый тест.gift" and so on.
//
//   zoo_write_samples FOLDER

#include "quiz/Banks.h"
#include "quiz/GiftWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: zoo_write_samples FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(arguments.at(1));
    if (!folder.mkpath(u"."_s)) {
        std::fprintf(stderr, "cannot make %s\n", qUtf8Printable(folder.path()));
        return 1;
    }
    for (const BuiltInTest& test : builtInTests()) {
        QSaveFile file(folder.filePath(test.fileName()));
        if (!file.open(QIODevice::WriteOnly) || file.write(writeGift(test.bank, test.caption)) < 0 ||
            !file.commit()) {
            std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
