#include "quiz/Banks.h"
#include "quiz/MistakesPractice.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A window that remembers what the round put on it.
class FakeView : public PracticeView
{
public:
    QString progress;
    QString question;
    QStringList answers;
    QString verdict;
    bool right = false;
    Mistake judged;
    QString closing;
    // The questions asked, by their text, in order.
    QStringList asked;

    void askQuestion(const QString& where, const QString& text, const QStringList& texts) override
    {
        progress = where;
        question = text;
        answers = texts;
        verdict.clear();
        asked << text;
    }
    void showVerdict(const QString& text, bool wasRight, const Mistake& mistake) override
    {
        verdict = text;
        right = wasRight;
        judged = mistake;
    }
    void finish(const QString& text) override { closing = text; }
};

// The lecture-1 test with nothing chosen for its first question and a wrong last answer: two
// mistakes, questions 1 and 5.
QList<Mistake> twoMistakes()
{
    return mistakesOf(Lecture1QuizBank, {-1, 2, 0, 0, 0});
}

int wrongAnswer(const QuestionBank& bank, int row)
{
    int position = 0;
    while (bank.isRight(row, position))
        ++position;
    return position;
}

// The row of the bank whose question is on view.
int rowOf(const QuestionBank& bank, const QString& question)
{
    for (int row = 0; row < bank.count(); ++row)
        if (bank.question(row) == question)
            return row;
    return -1;
}

} // namespace

// The practice of a test's mistakes, without a window.
class TestMistakesPractice : public QObject
{
    Q_OBJECT
private slots:
    void asksExactlyTheMistakes();
    void aMissShowsTheRightAnswersAndComesBack();
    void order_data();
    void order();
    void stepsOutOfTurnDoNothing();
    void closedAndStartedAgain();
    void nothingToPractise();
};

void TestMistakesPractice::asksExactlyTheMistakes()
{
    FakeView view;
    MistakesPractice practice(view);
    practice.start(Lecture1QuizBank, twoMistakes());
    QCOMPARE(practice.stage(), MistakesPractice::Stage::Asking);
    QCOMPARE(practice.questionsLeft(), 2);
    // The test's own question and answers, numbers and spaces as the test shows them.
    QCOMPARE(view.question, Lecture1QuizBank.question(0));
    QCOMPARE(view.answers, Lecture1QuizBank.answers(0));
    QCOMPARE(view.progress, u"Вопрос 1 из 2"_s);
    QCOMPARE(practice.questionNumber(), 1);

    // A further right answer counts as the keyed one does.
    practice.answer(2);
    QCOMPARE(view.verdict, u"Вы ответили правильно"_s);
    QVERIFY(view.right);
    QCOMPARE(practice.questionsLeft(), 1);
    practice.next();
    QCOMPARE(view.question, Lecture1QuizBank.question(4));
    QCOMPARE(view.progress, u"Вопрос 2 из 2"_s);
    QCOMPARE(practice.questionNumber(), 5);

    practice.answer(Lecture1QuizBank.rightAnswer(4));
    QVERIFY(view.right);
    QCOMPARE(view.closing, QString());
    practice.next();
    QCOMPARE(view.closing, u"Все ошибки исправлены"_s);
    QCOMPARE(practice.stage(), MistakesPractice::Stage::Finished);
    QCOMPARE(practice.questionsLeft(), 0);
    QCOMPARE(practice.questionNumber(), 0);
    QCOMPARE(view.asked.size(), 2);
}

void TestMistakesPractice::aMissShowsTheRightAnswersAndComesBack()
{
    FakeView view;
    MistakesPractice practice(view);
    practice.start(Lecture1QuizBank, twoMistakes());
    // Nothing chosen is a miss, as in the test: the round shows every accepted answer and the
    // passage that teaches them.
    practice.answer(-1);
    QCOMPARE(view.verdict, u"Вы ошиблись"_s);
    QVERIFY(!view.right);
    QCOMPARE(view.judged.number, 1);
    QCOMPARE(rightAnswerText(view.judged), u"Правильный ответ: разведение или кормление или зоогигиена"_s);
    QCOMPARE(view.judged.passages.size(), 1);
    QCOMPARE(whereTaughtText(view.judged.passages.first()),
             u"Где об этом сказано: Лекция 1, «Общая зоотехния»"_s);
    QCOMPARE(practice.questionsLeft(), 2);
    practice.next();
    QCOMPARE(view.question, Lecture1QuizBank.question(4));
    practice.answer(Lecture1QuizBank.rightAnswer(4));
    practice.next();
    // The missed one again, now the only one left.
    QCOMPARE(view.question, Lecture1QuizBank.question(0));
    QCOMPARE(view.progress, u"Вопрос 1 из 1"_s);
    practice.answer(3);
    QCOMPARE(view.verdict, u"Вы ошиблись"_s);
    practice.next();
    QCOMPARE(view.question, Lecture1QuizBank.question(0));
    practice.answer(0);
    practice.next();
    QCOMPARE(view.closing, u"Все ошибки исправлены"_s);
}

void TestMistakesPractice::order_data()
{
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QStringList>("asked");
    // The test's choices, then the practice's answers in turn, right (+) or wrong (-), and what
    // it asks: the question's number in the test, with «Вопрос N из M».
    QTest::newRow("all right at once")
        << QList<int>{0, 2, 1, 1, 0} << u"+++"_s << QStringList{u"3 1/3"_s, u"4 2/3"_s, u"5 3/3"_s};
    QTest::newRow("a miss comes back after the others")
        << QList<int>{0, 2, 1, 1, 0} << u"-+++"_s
        << QStringList{u"3 1/3"_s, u"4 2/3"_s, u"5 3/3"_s, u"3 1/1"_s};
    QTest::newRow("misses in their order")
        << QList<int>{0, 2, 1, 1, 0} << u"+--++"_s
        << QStringList{u"3 1/3"_s, u"4 2/3"_s, u"5 3/3"_s, u"4 1/2"_s, u"5 2/2"_s};
    QTest::newRow("the last one missed, the only one left")
        << QList<int>{0, 2, 1, 1, 0} << u"++--+"_s
        << QStringList{u"3 1/3"_s, u"4 2/3"_s, u"5 3/3"_s, u"5 1/1"_s, u"5 1/1"_s};
    QTest::newRow("every one missed twice")
        << QList<int>{0, 2, 1, 1, 0} << u"------+++"_s
        << QStringList{u"3 1/3"_s, u"4 2/3"_s, u"5 3/3"_s, u"3 1/3"_s, u"4 2/3"_s,
                       u"5 3/3"_s, u"3 1/3"_s, u"4 2/3"_s, u"5 3/3"_s};
    QTest::newRow("one mistake") << QList<int>{0, 2, 0, 0, 0} << u"--+"_s
                                 << QStringList{u"5 1/1"_s, u"5 1/1"_s, u"5 1/1"_s};
}

void TestMistakesPractice::order()
{
    QFETCH(QList<int>, choices);
    QFETCH(QString, answers);
    QFETCH(QStringList, asked);
    const QuestionBank& bank = Lecture1QuizBank;
    FakeView view;
    MistakesPractice practice(view);
    practice.start(bank, mistakesOf(bank, choices));
    QStringList seen;
    int previous = -1;
    for (QChar outcome : answers) {
        QCOMPARE(practice.stage(), MistakesPractice::Stage::Asking);
        const int row = rowOf(bank, view.question);
        QCOMPARE(practice.questionNumber(), row + 1);
        seen << u"%1 %2"_s.arg(row + 1).arg(
            view.progress.sliced(u"Вопрос "_s.size()).replace(u" из "_s, u"/"_s));
        // Never the same question twice in a row, unless it is the only one left.
        QVERIFY(row != previous || practice.questionsLeft() == 1);
        previous = row;
        practice.answer(outcome == u'+' ? bank.rightAnswer(row) : wrongAnswer(bank, row));
        QCOMPARE(view.right, outcome == u'+');
        practice.next();
    }
    QCOMPARE(seen, asked);
    QCOMPARE(practice.stage(), MistakesPractice::Stage::Finished);
    QCOMPARE(view.closing, u"Все ошибки исправлены"_s);
}

void TestMistakesPractice::stepsOutOfTurnDoNothing()
{
    FakeView view;
    MistakesPractice practice(view);
    // Before a round.
    practice.answer(0);
    practice.next();
    QCOMPARE(practice.stage(), MistakesPractice::Stage::Idle);
    QVERIFY(view.asked.isEmpty());

    practice.start(Lecture1QuizBank, twoMistakes());
    // No step on before a verdict.
    practice.next();
    QCOMPARE(view.asked.size(), 1);
    // One verdict per question asked: a second answer does not judge it again.
    practice.answer(3);
    QCOMPARE(view.verdict, u"Вы ошиблись"_s);
    practice.answer(0);
    QCOMPARE(view.verdict, u"Вы ошиблись"_s);
    QCOMPARE(practice.questionsLeft(), 2);
    // A position past the answers is no answer of the question.
    practice.next();
    practice.answer(4);
    QVERIFY(!view.right);

    // After the end.
    practice.next();
    practice.answer(Lecture1QuizBank.rightAnswer(0));
    practice.next();
    practice.answer(Lecture1QuizBank.rightAnswer(4));
    practice.next();
    QCOMPARE(practice.stage(), MistakesPractice::Stage::Finished);
    const qsizetype asked = view.asked.size();
    practice.answer(0);
    practice.next();
    QCOMPARE(view.asked.size(), asked);
}

void TestMistakesPractice::closedAndStartedAgain()
{
    FakeView view;
    MistakesPractice practice(view);
    practice.start(Lecture1QuizBank, twoMistakes());
    practice.answer(0);
    practice.next();
    practice.stop();
    QCOMPARE(practice.stage(), MistakesPractice::Stage::Idle);
    QVERIFY(!practice.inProgress());
    practice.answer(0);
    QCOMPARE(view.verdict, QString());
    // A new round asks every mistake of the test again, from the first.
    practice.start(Lecture1QuizBank, twoMistakes());
    QCOMPARE(view.question, Lecture1QuizBank.question(0));
    QCOMPARE(view.progress, u"Вопрос 1 из 2"_s);
    QCOMPARE(practice.questionsLeft(), 2);
}

void TestMistakesPractice::nothingToPractise()
{
    FakeView view;
    MistakesPractice practice(view);
    practice.start(Lecture3QuizBank, {});
    QCOMPARE(practice.stage(), MistakesPractice::Stage::Finished);
    QCOMPARE(view.closing, u"Все ошибки исправлены"_s);
    QVERIFY(view.asked.isEmpty());
}

QTEST_APPLESS_MAIN(TestMistakesPractice)
#include "tst_mistakespractice.moc"
