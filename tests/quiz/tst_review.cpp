#include "quiz/Banks.h"
#include "quiz/QuizReview.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The review of a finished run, without a window.
class TestReview : public QObject
{
    Q_OBJECT
private slots:
    void plainAnswers_data();
    void plainAnswers();
    void onlyTheMistakesInOrder();
    void everyAcceptedAnswerIsShown();
    void perfectRunHasNone();
};

void TestReview::plainAnswers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    QTest::newRow("number after a space") << u"разведение 1"_s << u"разведение"_s;
    QTest::newRow("number glued on") << u"Индия, Китай1"_s << u"Индия, Китай"_s;
    QTest::newRow("leading space") << u" Индия, Китай 3"_s << u"Индия, Китай"_s;
    QTest::newRow("a date keeps its figures") << u"10-12 тыс. лет назад3"_s << u"10-12 тыс. лет назад"_s;
    QTest::newRow("after a bracket") << u"Европа (Испания)3"_s << u"Европа (Испания)"_s;
    // The goat's row of the lecture-3 quiz carries another position's number: a number still.
    QTest::newRow("a number not its own") << u" вислоухость 3"_s << u"вислоухость"_s;
}

void TestReview::plainAnswers()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QCOMPARE(plainAnswer(text), plain);
}

void TestReview::onlyTheMistakesInOrder()
{
    // Lecture 1: right, wrong, nothing chosen, right, wrong.
    const QList<Mistake> mistakes = mistakesOf(Lecture1QuizBank, {0, 3, -1, 0, 0});
    QCOMPARE(mistakes.size(), 3);
    QCOMPARE(mistakes.at(0).number, 2);
    QCOMPARE(mistakes.at(0).question, u"Выберите науки, которые входят в раздел частной зоотехнии ?"_s);
    QCOMPARE(mistakes.at(0).given, u"ветеринария"_s);
    QCOMPARE(mistakes.at(0).right, QStringList{u"свиноводство"_s});
    QCOMPARE(mistakes.at(1).number, 3);
    QCOMPARE(mistakes.at(1).given, QString());
    QCOMPARE(mistakes.at(1).right, QStringList{u"общая зоотехния"_s});
    QCOMPARE(mistakes.at(2).number, 5);
    QCOMPARE(mistakes.at(2).given, u"ко всем видам домашних животных"_s);
    for (const Mistake& mistake : mistakes) {
        QVERIFY(!mistake.passages.isEmpty());
        QCOMPARE(mistake.passages.first().place.document, u"Лекция1.htm"_s);
    }
}

void TestReview::everyAcceptedAnswerIsShown()
{
    // Final 9, the camels: «Северная Африка» is keyed, «Передняя Азия» is right as well; the
    // keyed one comes first.
    QList<int> choices(FinalQuizSize, -1);
    const QList<Mistake> mistakes = mistakesOf(FinalQuizBank, choices);
    QCOMPARE(mistakes.size(), FinalQuizSize);
    QCOMPARE(mistakes.at(8).right, (QStringList{u"Северная Африка"_s, u"Передняя Азия"_s}));
    // A run stopped half-way has only the questions answered.
    QCOMPARE(mistakesOf(FinalQuizBank, choices.mid(0, 3)).size(), 3);
}

void TestReview::perfectRunHasNone()
{
    QList<int> choices;
    for (int row = 0; row < Lecture3QuizBank.count(); ++row)
        choices << Lecture3QuizBank.rightAnswer(row);
    QVERIFY(mistakesOf(Lecture3QuizBank, choices).isEmpty());
}

QTEST_APPLESS_MAIN(TestReview)
#include "tst_review.moc"
