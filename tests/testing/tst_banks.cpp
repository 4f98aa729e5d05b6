#include "testing/Banks.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestBanks : public QObject
{
    Q_OBJECT
private slots:
    void keysAreSingleDigitsInRange_data();
    void keysAreSingleDigitsInRange();
    void textsAreKeptToTheLetter_data();
    void textsAreKeptToTheLetter();
    void rightAnswerPositions();
};

void TestBanks::keysAreSingleDigitsInRange_data()
{
    QTest::addColumn<const QuestionTable*>("bank");
    QTest::addColumn<int>("count");
    static_assert(FinalTestSize == 40 && Lecture1TestSize == 5 && Lecture3TestSize == 5);
    QTest::newRow("final") << &FinalTestBank << 40;
    QTest::newRow("lecture 1") << &Lecture1TestBank << 5;
    QTest::newRow("lecture 3") << &Lecture3TestBank << 5;
}

void TestBanks::keysAreSingleDigitsInRange()
{
    QFETCH(const QuestionTable*, bank);
    QFETCH(int, count);
    QCOMPARE(bank->Count(), count);
    for (int row = 0; row < bank->Count(); ++row) {
        const QString key = bank->Cell(row, QuestionTable::RightAnswerColumn);
        QVERIFY2(key.size() == 1 && key[0] >= u'0' && key[0] <= u'3',
                 qPrintable(u"row %1: %2"_s.arg(row).arg(key)));
        for (int column = 0; column < QuestionTable::RightAnswerColumn; ++column)
            QVERIFY2(!bank->Cell(row, column).isEmpty(),
                     qPrintable(u"row %1 column %2"_s.arg(row).arg(column)));
    }
}

void TestBanks::textsAreKeptToTheLetter_data()
{
    QTest::addColumn<const QuestionTable*>("bank");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("leading space") << &FinalTestBank << 0 << 3 << u" Индия, Китай 3"_s;
    QTest::newRow("number glued on") << &FinalTestBank << 1 << 1 << u"Индия, Китай1"_s;
    QTest::newRow("missing letter") << &FinalTestBank << 20 << 4 << u"ошадь Пржевальского 4"_s;
    QTest::newRow("no space before ?")
        << &FinalTestBank << 17 << 0 << u"Укажите время одомашнивания буйволов?"_s;
    QTest::newRow("two spaces before ? (35)")
        << &FinalTestBank << 34 << 0 << u"Укажите доместикационные изменения у собак  ?"_s;
    QTest::newRow("two spaces inside (37)")
        << &FinalTestBank << 36 << 0
        << u"Породам какого направления  соответствует молочная продуктивность ?"_s;
    QTest::newRow("two spaces before ? (39)")
        << &FinalTestBank << 38 << 0 << u"Укажите доместикационные изменения у лошадей  ?"_s;
    QTest::newRow("last row") << &FinalTestBank << 39 << 4 << u"скотоводство4"_s;
    QTest::newRow("lecture 1 first") << &Lecture1TestBank << 0 << 0
                                     << u"Выберите науки, которые входят в раздел общей зоотехнии ?"_s;
    QTest::newRow("lecture 1 leading space") << &Lecture1TestBank << 3 << 3 << u" к прирученным животным 3"_s;
    QTest::newRow("lecture 3 two answers only, 1") << &Lecture3TestBank << 3 << 1 << u" вислоухость 3"_s;
    QTest::newRow("lecture 3 two answers only, 3") << &Lecture3TestBank << 3 << 3 << u" "_s;
    QTest::newRow("lecture 3 two answers only, 4") << &Lecture3TestBank << 3 << 4 << u" "_s;
    QTest::newRow("lecture 3 question")
        << &Lecture3TestBank << 3 << 0 << u"Укажите доместикационные изменения у коз  ?"_s;
}

void TestBanks::textsAreKeptToTheLetter()
{
    QFETCH(const QuestionTable*, bank);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QCOMPARE(bank->Cell(row, column), text);
}

void TestBanks::rightAnswerPositions()
{
    // The author's key, as it stands, row by row.
    const QString final = u"0220123230222210122232103121303320132313"_s;
    const QString lecture1 = u"02001"_s;
    const QString lecture3 = u"02201"_s;
    const std::pair<const QuestionTable*, QString> banks[] = {
        {&FinalTestBank, final}, {&Lecture1TestBank, lecture1}, {&Lecture3TestBank, lecture3}};
    for (const auto& [bank, keys] : banks) {
        QString actual;
        for (int row = 0; row < bank->Count(); ++row)
            actual += bank->Cell(row, QuestionTable::RightAnswerColumn);
        QCOMPARE(actual, keys);
    }
}

QTEST_GUILESS_MAIN(TestBanks)
#include "tst_banks.moc"
