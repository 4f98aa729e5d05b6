#include "quiz/Banks.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestBanks : public QObject
{
    Q_OBJECT
private slots:
    void everyRowIsComplete_data();
    void everyRowIsComplete();
    void textsAreKeptToTheLetter_data();
    void textsAreKeptToTheLetter();
    void rightAnswerPositions();
    void mendedKeys_data();
    void mendedKeys();
};

void TestBanks::everyRowIsComplete_data()
{
    QTest::addColumn<const QuestionBank*>("bank");
    QTest::addColumn<int>("count");
    static_assert(FinalQuizSize == 40 && Lecture1QuizSize == 5 && Lecture3QuizSize == 5);
    QTest::newRow("final") << &FinalQuizBank << 40;
    QTest::newRow("lecture 1") << &Lecture1QuizBank << 5;
    QTest::newRow("lecture 3") << &Lecture3QuizBank << 5;
}

void TestBanks::everyRowIsComplete()
{
    QFETCH(const QuestionBank*, bank);
    QFETCH(int, count);
    QCOMPARE(bank->count(), count);
    // The right answers are checked at compile time; what the compiler cannot see is a row
    // whose question or answer was left out.
    for (int row = 0; row < bank->count(); ++row) {
        QVERIFY2(!bank->question(row).isEmpty(), qPrintable(u"row %1"_s.arg(row)));
        const QStringList answers = bank->answers(row);
        QCOMPARE(answers.size(), QuestionBank::AnswerCount);
        for (const QString& answer : answers)
            QVERIFY2(!answer.isEmpty(), qPrintable(u"row %1"_s.arg(row)));
    }
}

void TestBanks::textsAreKeptToTheLetter_data()
{
    QTest::addColumn<const QuestionBank*>("bank");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("leading space") << &FinalQuizBank << 0 << 3 << u" Индия, Китай 3"_s;
    QTest::newRow("number glued on") << &FinalQuizBank << 1 << 1 << u"Индия, Китай1"_s;
    QTest::newRow("missing letter") << &FinalQuizBank << 20 << 4 << u"ошадь Пржевальского 4"_s;
    QTest::newRow("no space before ?")
        << &FinalQuizBank << 17 << 0 << u"Укажите время одомашнивания буйволов?"_s;
    QTest::newRow("two spaces before ? (35)")
        << &FinalQuizBank << 34 << 0 << u"Укажите доместикационные изменения у собак  ?"_s;
    QTest::newRow("two spaces inside (37)")
        << &FinalQuizBank << 36 << 0
        << u"Породам какого направления  соответствует молочная продуктивность ?"_s;
    QTest::newRow("two spaces before ? (39)")
        << &FinalQuizBank << 38 << 0 << u"Укажите доместикационные изменения у лошадей  ?"_s;
    QTest::newRow("last row") << &FinalQuizBank << 39 << 4 << u"скотоводство4"_s;
    QTest::newRow("lecture 1 first") << &Lecture1QuizBank << 0 << 0
                                     << u"Выберите науки, которые входят в раздел общей зоотехнии ?"_s;
    QTest::newRow("lecture 1 leading space") << &Lecture1QuizBank << 3 << 3 << u" к прирученным животным 3"_s;
    QTest::newRow("lecture 3 two answers only, 1") << &Lecture3QuizBank << 3 << 1 << u" вислоухость 3"_s;
    QTest::newRow("lecture 3 two answers only, 3") << &Lecture3QuizBank << 3 << 3 << u" "_s;
    QTest::newRow("lecture 3 two answers only, 4") << &Lecture3QuizBank << 3 << 4 << u" "_s;
    QTest::newRow("lecture 3 question")
        << &Lecture3QuizBank << 3 << 0 << u"Укажите доместикационные изменения у коз  ?"_s;
}

void TestBanks::textsAreKeptToTheLetter()
{
    QFETCH(const QuestionBank*, bank);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QCOMPARE(column == 0 ? bank->question(row) : bank->answers(row).at(column - 1), text);
}

void TestBanks::rightAnswerPositions()
{
    // The author's key row by row, with the six mended rows of the final quiz (2, 4, 12, 34, 37,
    // 38); every other key stays as the author set it, the debatable ones included.
    const QString final = u"0022123230202210122232103121303321131013"_s;
    const QString lecture1 = u"02001"_s;
    const QString lecture3 = u"02201"_s;
    const std::pair<const QuestionBank*, QString> banks[] = {
        {&FinalQuizBank, final}, {&Lecture1QuizBank, lecture1}, {&Lecture3QuizBank, lecture3}};
    for (const auto& [bank, keys] : banks) {
        QString actual;
        for (int row = 0; row < bank->count(); ++row)
            actual += QString::number(bank->rightAnswer(row));
        QCOMPARE(actual, keys);
    }
}

void TestBanks::mendedKeys_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("answer");
    // Rows numbered from 1, as the course author numbers them; the keyed answer was impossible
    // or of another kind (a pig breed for a science, a branch of husbandry for a change in goats).
    QTest::newRow("2: pigs") << 2 << u"Индия, Китай1"_s;
    QTest::newRow("4: geese") << 4 << u"Западная и Восточная Европа 3"_s;
    QTest::newRow("12: goats") << 12 << u"Передняя и Центральная Азия 1"_s;
    QTest::newRow("34: general zootechny") << 34 << u"разведение 2"_s;
    QTest::newRow("37: milk yield") << 37 << u"молочного 2"_s;
    QTest::newRow("38: changes in goats") << 38 << u"вислоухость 1"_s;
}

void TestBanks::mendedKeys()
{
    QFETCH(int, row);
    QFETCH(QString, answer);
    QCOMPARE(FinalQuizBank.answers(row - 1).at(FinalQuizBank.rightAnswer(row - 1)), answer);
}

QTEST_GUILESS_MAIN(TestBanks)
#include "tst_banks.moc"
