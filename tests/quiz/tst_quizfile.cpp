// Where a test's questions come from: a teacher's file in the course folder's "Тесты", read only
// where it really is inside the folder and is a plain file, or the built-in bank where there is
// none; and the sample files the build writes, which read back as the built-in banks.

#include "quiz/Banks.h"
#include "quiz/GiftReader.h"
#include "quiz/QuizFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QString documentsDir()
{
    return QString::fromUtf8(DOCUMENTS_DIR);
}

QString samplesDir()
{
    return QString::fromUtf8(SAMPLES_DIR);
}

bool write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A course folder of its own, "Курс #2 (100%)/Заготовки", with a document to name passages in.
class Course
{
public:
    Course()
    {
        m_folder = m_dir.filePath(u"Курс #2 (100%)/Заготовки"_s);
        QDir().mkpath(m_folder + u"/Тесты"_s);
        write(m_folder + u"/Лекция2.htm"_s,
              "<html><body><main><h2 id=\"centres\">5. Центры одомашнивания</h2><p id=\"pig\">Свинью "
              "одомашнили в Китае.</p></main></body></html>");
    }
    QString folder() const { return m_folder; }
    QByteArray bytes() const { return QFile::encodeName(m_folder); }
    QString test(const QString& name) const { return m_folder + u"/Тесты/"_s + name; }

private:
    QTemporaryDir m_dir;
    QString m_folder;
};

const QString FinalFile = u"Итоговый тест.gift"_s;

// A built-in answer as GIFT keeps it: without the spaces around it; a blank one is left out.
QStringList asKept(const QStringList& answers)
{
    QStringList kept;
    for (const QString& answer : answers)
        if (!answer.trimmed().isEmpty())
            kept << answer.trimmed();
    return kept;
}

// What may stand at a test's path instead of a plain file of the course folder, made there, beside
// a folder outside the course; false where that fails.
using MakeTest = bool (*)(const QString& test, const QString& elsewhere);

bool makePipe(const QString& test, const QString&)
{
    return ::mkfifo(QFile::encodeName(test).constData(), 0600) == 0;
}

bool makeFolder(const QString& test, const QString&)
{
    return QDir().mkpath(test);
}

bool makeLinkOut(const QString& test, const QString& elsewhere)
{
    const QString outside = elsewhere + u"/вопросы.gift"_s;
    return write(outside, "Вопрос? {=да ~нет}") && QFile::link(outside, test);
}

bool makeLinkToNowhere(const QString& test, const QString& elsewhere)
{
    return QFile::link(elsewhere + u"/нет"_s, test);
}

bool makeTooLarge(const QString& test, const QString&)
{
    return write(test, QByteArray(GiftLimits::MaxBytes + 1, '\n'));
}

} // namespace

Q_DECLARE_METATYPE(MakeTest)

class TestQuizFile : public QObject
{
    Q_OBJECT

private slots:
    void noFileIsTheBuiltInTest();
    void teachersFileWithItsPassages();
    void faultNamesFileAndLine();
    void refusedPlaces_data();
    void refusedPlaces();
    void samplesReadBackAsTheBuiltInBanks_data();
    void samplesReadBackAsTheBuiltInBanks();
};

void TestQuizFile::noFileIsTheBuiltInTest()
{
    const Course course;
    const QuizSource source = quizSource(course.bytes(), FinalFile, FinalQuizBank);
    QVERIFY(source.fault.isEmpty());
    QVERIFY(source.file.isEmpty());
    QCOMPARE(source.bank.count(), FinalQuizBank.count());
    for (int row = 0; row < FinalQuizBank.count(); ++row) {
        QCOMPARE(source.bank.question(row), FinalQuizBank.question(row));
        QCOMPARE(source.bank.answers(row), FinalQuizBank.answers(row));
        QCOMPARE(source.bank.at(row).right, FinalQuizBank.at(row).right);
    }
    // Nor is there a file without the folder.
    QVERIFY(QDir(course.folder() + u"/Тесты"_s).removeRecursively());
    QCOMPARE(quizSource(course.bytes(), FinalFile, FinalQuizBank).bank.count(), FinalQuizBank.count());
}

void TestQuizFile::teachersFileWithItsPassages()
{
    const Course course;
    QVERIFY(write(course.test(FinalFile), "// Где об этом сказано: Лекция2.htm#pig\n"
                                          "Где одомашнили свинью? {=Китай ~Африка}\n\n"
                                          "// Где об этом сказано: Лекция2.htm#centres\n"
                                          "Центры? {=Азия ~Австралия}\n\n"
                                          "// Где об этом сказано: Лекция2.htm#gone\n"
                                          "Нет такого места? {=да ~нет}\n\n"
                                          "// Где об этом сказано: Лекция9.htm#pig\n"
                                          "Нет такой лекции? {=да ~нет}\n\n"
                                          "// Где об этом сказано: Лекция2.htm\n"
                                          "Вся лекция? {=да ~нет}\n"));
    const QuizSource source = quizSource(course.bytes(), FinalFile, FinalQuizBank);
    QVERIFY2(source.fault.isEmpty(), qPrintable(source.fault));
    QCOMPARE(source.file, u"Тесты/Итоговый тест.gift"_s);
    QCOMPARE(source.bank.count(), 5);
    QCOMPARE(source.bank.question(0), u"Где одомашнили свинью?"_s);

    struct Want
    {
        QString anchor;
        QString heading;
    };
    const QList<QList<Want>> wanted{{{u"pig"_s, u"Центры одомашнивания"_s}},
                                    {{u"centres"_s, u"Центры одомашнивания"_s}},
                                    {},
                                    {},
                                    {{QString(), QString()}}};
    for (int row = 0; row < source.bank.count(); ++row) {
        const QList<Passage> passages = source.bank.passages(row);
        QCOMPARE(passages.size(), wanted.at(row).size());
        for (qsizetype i = 0; i < passages.size(); ++i) {
            QCOMPARE(passages.at(i).place.document, u"Лекция2.htm"_s);
            QCOMPARE(passages.at(i).place.anchor, wanted.at(row).at(i).anchor);
            QCOMPARE(passages.at(i).heading, wanted.at(row).at(i).heading);
        }
    }
}

void TestQuizFile::faultNamesFileAndLine()
{
    const Course course;
    QVERIFY(write(course.test(FinalFile), "Первый? {=да ~нет}\n\nВторой? {T}\n"));
    const QuizSource source = quizSource(course.bytes(), FinalFile, FinalQuizBank);
    QVERIFY(source.bank.isEmpty());
    QVERIFY2(source.fault.contains(u"«Заготовки/Тесты/Итоговый тест.gift»"_s), qPrintable(source.fault));
    QVERIFY2(source.fault.contains(u"Строка 3: это вопрос «верно/неверно»"_s), qPrintable(source.fault));
    QVERIFY2(source.fault.contains(u"сообщите об этом преподавателю"_s), qPrintable(source.fault));
}

// What is not a plain file inside the folder is never read, and never waited for: a test that
// hangs here has opened a pipe.
void TestQuizFile::refusedPlaces_data()
{
    QTest::addColumn<MakeTest>("make");
    QTest::addColumn<QString>("words");
    QTest::newRow("a pipe") << &makePipe << u"особый файл"_s;
    QTest::newRow("a folder") << &makeFolder << u"особый файл"_s;
    QTest::newRow("a link out of the course folder") << &makeLinkOut << u"за пределы папки курса"_s;
    QTest::newRow("a link to nowhere") << &makeLinkToNowhere << u"не удаётся прочитать"_s;
    QTest::newRow("too large") << &makeTooLarge << u"слишком велик"_s;
}

void TestQuizFile::refusedPlaces()
{
    QFETCH(MakeTest, make);
    QFETCH(QString, words);
    const Course course;
    QTemporaryDir elsewhere;
    QVERIFY(make(course.test(FinalFile), elsewhere.path()));
    const QuizSource source = quizSource(course.bytes(), FinalFile, FinalQuizBank);
    QVERIFY(source.bank.isEmpty());
    QVERIFY2(source.fault.contains(words), qPrintable(source.fault));
}

void TestQuizFile::samplesReadBackAsTheBuiltInBanks_data()
{
    QTest::addColumn<const QuestionBank*>("bank");
    QTest::addColumn<QString>("file");
    for (const BuiltInTest& test : builtInTests())
        QTest::newRow(qPrintable(test.caption)) << &test.bank << test.fileName();
}

void TestQuizFile::samplesReadBackAsTheBuiltInBanks()
{
    QFETCH(const QuestionBank*, bank);
    QFETCH(QString, file);
    QFile sample(QDir(samplesDir()).filePath(file));
    QVERIFY2(sample.open(QIODevice::ReadOnly), qPrintable(sample.fileName()));
    const QByteArray bytes = sample.readAll();

    // As a teacher who copied it to the course's tests would have it: every passage found again in
    // the course's own documents, under the heading the built-in bank gives it.
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"Заготовки"_s);
    QVERIFY(QDir().mkpath(folder + u"/Тесты"_s));
    for (const QString& document : QDir(documentsDir()).entryList({u"*.htm"_s}, QDir::Files))
        QVERIFY(QFile::copy(QDir(documentsDir()).filePath(document), folder + u'/' + document));
    QVERIFY(write(folder + u"/Тесты/"_s + file, bytes));
    const QuizSource source = quizSource(QFile::encodeName(folder), file, *bank);
    QVERIFY2(source.fault.isEmpty(), qPrintable(source.fault));

    QCOMPARE(source.bank.count(), bank->count());
    for (int row = 0; row < bank->count(); ++row) {
        const Question& read = source.bank.at(row);
        const Question& built = bank->at(row);
        QCOMPARE(read.text, built.text);
        QCOMPARE(read.answers, asKept(built.answers));
        // The right answers, by their texts: a blank answer left out moves no right one.
        QStringList readRight;
        QStringList builtRight;
        for (int position : read.right)
            readRight << read.answers.at(position);
        for (int position : built.right)
            builtRight << built.answers.at(position).trimmed();
        QCOMPARE(readRight, builtRight);
        QCOMPARE(read.passages.size(), built.passages.size());
        for (qsizetype i = 0; i < read.passages.size(); ++i) {
            QCOMPARE(read.passages.at(i).place.document, built.passages.at(i).place.document);
            QCOMPARE(read.passages.at(i).place.anchor, built.passages.at(i).place.anchor);
            QCOMPARE(read.passages.at(i).heading, built.passages.at(i).heading);
        }
    }
}

QTEST_GUILESS_MAIN(TestQuizFile)
#include "tst_quizfile.moc"
