#include "testing/Banks.h"
#include "testing/TestRun.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A screen that remembers what the run put on it, and records every message, screen change
// included, in the order the student would see them.
class FakeScreen : public TestScreen
{
public:
    QString caption;
    QStringList answers;
    QString score;
    QStringList events;

    void SetQuestion(const QString& text) override { caption = text; }
    void SetAnswers(const QStringList& texts) override { answers = texts; }
    void SetScore(const QString& text) override
    {
        score = text;
        events << u"score "_s + text;
    }
};

struct Harness
{
    explicit Harness(const QuestionTable& bank)
        : run(bank, screen, [this](const QString& t) { screen.events << t; })
    {
        run.Start();
    }
    // Answers every question, right for the first `right` of them and wrong for the rest.
    void AnswerAll(const QuestionTable& bank, int right)
    {
        for (int row = 0; row < bank.Count(); ++row) {
            const int key = bank.Cell(row, QuestionTable::RightAnswerColumn).toInt();
            run.Answer(row < right ? key : (key + 1) % 4);
        }
    }
    FakeScreen screen;
    TestRun run;
};

const QString Right = u"Вы ответили правильно"_s;
const QString Wrong = u"Вы ошиблись"_s;
const QString AllAnswered = u"Вы ответили на все вопросы"_s;

} // namespace

class TestTestRun : public QObject
{
    Q_OBJECT
private slots:
    void startShowsFirstQuestion();
    void scoreAndGrade_data();
    void scoreAndGrade();
    void gradeBoundaries_data();
    void gradeBoundaries();
    void lastAnswerOrder();
    void nothingSelectedIsWrong();
    void answerAfterTheEnd();
    void blankAnswersOfTheShortQuestion();
};

void TestTestRun::startShowsFirstQuestion()
{
    Harness h(FinalTestBank);
    QCOMPARE(h.screen.caption, u"В каких центрах происходило одомашнивание крупного рогатого скота ?"_s);
    QCOMPARE(h.screen.answers, (QStringList{u"Центральная и Южная Азия 1"_s, u"Северная Америка 2"_s,
                                            u" Индия, Китай 3"_s, u"Африка 4"_s}));
    QCOMPARE(h.run.QuestionIndex(), 0);
    QCOMPARE(h.run.RightAnswers(), 0);
    QVERIFY(h.screen.events.isEmpty());
}

void TestTestRun::scoreAndGrade_data()
{
    QTest::addColumn<const QuestionTable*>("bank");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("grade");
    QTest::newRow("final 37") << &FinalTestBank << 37 << u"92%"_s << u"Ваша оценка: 5"_s;
    QTest::newRow("final 36") << &FinalTestBank << 36 << u"90%"_s << u"Ваша оценка: 4"_s;
    QTest::newRow("final 33") << &FinalTestBank << 33 << u"82%"_s << u"Ваша оценка: 4"_s;
    QTest::newRow("final 32") << &FinalTestBank << 32 << u"80%"_s << u"Ваша оценка: 3"_s;
    QTest::newRow("final 29") << &FinalTestBank << 29 << u"72%"_s << u"Ваша оценка: 3"_s;
    QTest::newRow("final 28") << &FinalTestBank << 28 << u"70%"_s << u"Ваша оценка: 2"_s;
    QTest::newRow("final 1") << &FinalTestBank << 1 << u"2%"_s << u"Ваша оценка: 2"_s;
    QTest::newRow("final 0") << &FinalTestBank << 0 << u"0%"_s << QString();
    QTest::newRow("lecture 1, 5") << &Lecture1TestBank << 5 << u"100%"_s << u"Ваша оценка: 5"_s;
    QTest::newRow("lecture 1, 4") << &Lecture1TestBank << 4 << u"80%"_s << u"Ваша оценка: 3"_s;
    QTest::newRow("lecture 3, 3") << &Lecture3TestBank << 3 << u"60%"_s << u"Ваша оценка: 2"_s;
    QTest::newRow("lecture 3, 2") << &Lecture3TestBank << 2 << u"40%"_s << u"Ваша оценка: 2"_s;
    QTest::newRow("lecture 1, 1") << &Lecture1TestBank << 1 << u"20%"_s << u"Ваша оценка: 2"_s;
    QTest::newRow("lecture 3, 0") << &Lecture3TestBank << 0 << u"0%"_s << QString();
}

void TestTestRun::scoreAndGrade()
{
    QFETCH(const QuestionTable*, bank);
    QFETCH(int, right);
    QFETCH(QString, score);
    QFETCH(QString, grade);

    Harness h(*bank);
    h.AnswerAll(*bank, right);
    QCOMPARE(h.run.RightAnswers(), right);
    QCOMPARE(h.screen.score, score);
    QCOMPARE(h.screen.events.count(Right), right);
    QCOMPARE(h.screen.events.count(Wrong), bank->Count() - right);
    QCOMPARE(h.screen.events.last(), grade.isEmpty() ? u"score "_s + score : grade);
}

void TestTestRun::gradeBoundaries_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("grade");
    QTest::newRow("100") << 100 << u"Ваша оценка: 5"_s;
    QTest::newRow("91") << 91 << u"Ваша оценка: 5"_s;
    QTest::newRow("90") << 90 << u"Ваша оценка: 4"_s;
    QTest::newRow("81") << 81 << u"Ваша оценка: 4"_s;
    QTest::newRow("80") << 80 << u"Ваша оценка: 3"_s;
    QTest::newRow("71") << 71 << u"Ваша оценка: 3"_s;
    QTest::newRow("70") << 70 << u"Ваша оценка: 2"_s;
    QTest::newRow("1") << 1 << u"Ваша оценка: 2"_s;
    QTest::newRow("0") << 0 << QString();
}

void TestTestRun::gradeBoundaries()
{
    QFETCH(int, percent);
    QFETCH(QString, grade);
    QCOMPARE(TestRun::GradeMessage(percent), grade);
}

void TestTestRun::lastAnswerOrder()
{
    Harness h(Lecture1TestBank);
    h.AnswerAll(Lecture1TestBank, 4);
    QCOMPARE(h.screen.events, (QStringList{Right, Right, Right, Right, Wrong, AllAnswered, u"score 80%"_s,
                                           u"Ваша оценка: 3"_s}));
    // The last question stays on the screen.
    QCOMPARE(h.screen.caption, Lecture1TestBank.Cell(4, 0));
    QVERIFY(h.run.Finished());
}

void TestTestRun::nothingSelectedIsWrong()
{
    Harness h(Lecture1TestBank);
    h.run.Answer(-1);
    QCOMPARE(h.screen.events, QStringList{Wrong});
    QCOMPARE(h.run.QuestionIndex(), 1);
    QCOMPARE(h.screen.caption, Lecture1TestBank.Cell(1, 0));
}

void TestTestRun::answerAfterTheEnd()
{
    Harness h(Lecture3TestBank);
    h.AnswerAll(Lecture3TestBank, 5);
    h.screen.events.clear();
    const QString caption = h.screen.caption;
    for (int i = 0; i < 3; ++i)
        h.run.Answer(0);
    QCOMPARE(h.screen.events, (QStringList{AllAnswered, AllAnswered, AllAnswered}));
    QCOMPARE(h.run.QuestionIndex(), 5);
    QCOMPARE(h.run.RightAnswers(), 5);
    QCOMPARE(h.screen.score, u"100%"_s);
    QCOMPARE(h.screen.caption, caption);
}

void TestTestRun::blankAnswersOfTheShortQuestion()
{
    Harness h(Lecture3TestBank);
    for (int i = 0; i < 3; ++i)
        h.run.Answer(-1);
    QCOMPARE(h.screen.answers, (QStringList{u" вислоухость 3"_s, u"окрас 4"_s, u" "_s, u" "_s}));
    h.run.Answer(0);
    QCOMPARE(h.screen.events.last(), Right);
}

QTEST_GUILESS_MAIN(TestTestRun)
#include "tst_testrun.moc"
