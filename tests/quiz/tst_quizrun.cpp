/*
 * Drives QuizRun through real question banks without a window and checks what the student would be
 * shown and told. A Harness ties a bank, a fake view and the run together, starts the run at once
 * and sets the start-up events aside, so a test's log begins with its first answer. Spoken
 * messages and the recorded view calls land in one shared list, which is what lets the tests check
 * order as well as content. Texts that merely replace each other, such as the caption and the
 * progress, are kept as last set.
 */
#include "quiz/Banks.h"
#include "quiz/QuizRun.h"

#include <QTest>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A view that remembers what the run put on it, and records every message, screen change
// included, in the order the student would see them.
class FakeView : public QuizView
{
public:
    QString caption;
    QStringList answers;
    QString score;
    QString progress;
    QStringList events;

    void setQuestion(const QString& text) override { caption = text; }
    void setAnswers(const QStringList& texts) override { answers = texts; }
    // Logged because it leaves no other trace in this fake; the tests expect it when a run starts
    // and not between questions.
    void clearChoice() override { events << u"nothing chosen"_s; }
    void setProgress(const QString& text) override { progress = text; }
    void setScore(const QString& text) override
    {
        score = text;
        events << u"score "_s + text;
    }
    void offerReview(bool offered) override
    {
        // The log length is noted at the moment of the offer, so a message arriving later makes it
        // differ from the final length.
        reviewOffered = offered;
        // Offered only once the result has been said.
        if (offered)
            eventsBeforeReview = events.size();
    }
    // Starts as true so that a false after start() proves the run withdrew the offer itself,
    // rather than never having called the view.
    bool reviewOffered = true;
    // Stays -1 until a review is offered, a value no list length can equal.
    qsizetype eventsBeforeReview = -1;
};

struct Harness
{
    // The callback captures this, so a Harness must stay where it was built: a copy would still
    // write its messages into the first one's view.
    explicit Harness(const QuestionBank& bank)
        : run(bank, view, [this](const QString& t) { view.events << t; })
    {
        run.start();
        // Empties the log and keeps the start-up entries in one step; without it the exact
        // comparisons of events would all begin with them.
        atStart = std::exchange(view.events, {});
    }
    // Answers every question, right for the first `right` of them and wrong for the rest.
    void answerAll(const QuestionBank& bank, int right)
    {
        // Counts rows itself instead of asking the run, so it needs a run still at its first
        // question. With 5 questions and right = 4, rows 0 to 3 get the keyed answer and row 4 a
        // wrong one.
        for (int row = 0; row < bank.count(); ++row)
            run.answer(row < right ? bank.rightAnswer(row) : wrongAnswer(bank, row));
    }
    // The first answer that is not right, or nothing chosen where every answer is right.
    static int wrongAnswer(const QuestionBank& bank, int row)
    {
        for (int position = 0; position < static_cast<int>(bank.answers(row).size()); ++position)
            if (!bank.isRight(row, position))
                return position;
        // The run takes -1 as nothing chosen and counts it as wrong, so even such a row can be
        // failed on purpose.
        return -1;
    }
    // Must stay declared before run: members are built in this order and destroyed in reverse, so
    // the view exists before the run receives it and outlives it.
    FakeView view;
    QuizRun run;
    QStringList atStart;
};

// These are compared with whole recorded messages, so they must match the run's wording exactly.
const QString Right = u"Вы ответили правильно"_s;
const QString Wrong = u"Вы ошиблись"_s;
const QString AllAnswered = u"Вы ответили на все вопросы"_s;

} // namespace

// Qt Test calls a slot once for each row added by the slot of the same name ending in _data, so
// the two must be renamed together.
class TestQuizRun : public QObject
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
    void furtherRightAnswersCount_data();
    void furtherRightAnswersCount();
    void everyRightAnswerOfOneQuestion_data();
    void everyRightAnswerOfOneQuestion();
};

void TestQuizRun::startShowsFirstQuestion()
{
    Harness h(FinalQuizBank);
    QCOMPARE(h.view.caption, u"В каких центрах происходило одомашнивание крупного рогатого скота ?"_s);
    // The leading space of the third answer is expected: the texts reach the view untrimmed.
    QCOMPARE(h.view.answers, (QStringList{u"Центральная и Южная Азия 1"_s, u"Северная Америка 2"_s,
                                          u" Индия, Китай 3"_s, u"Африка 4"_s}));
    QCOMPARE(h.view.progress, u"Вопрос 1 из 40"_s);
    QCOMPARE(h.run.questionIndex(), 0);
    QCOMPARE(h.run.rightAnswers(), 0);
    // Nothing chosen and no score, and no message.
    QCOMPARE(h.atStart, (QStringList{u"nothing chosen"_s, u"score "_s}));
    QVERIFY(!h.view.reviewOffered);
}

void TestQuizRun::scoreAndGrade_data()
{
    QTest::addColumn<const QuestionBank*>("bank");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("grade");
    // Pairs of rows stand on either side of a grade limit. A half percent is dropped: 37 of 40 is
    // 92.5, shown as 92%, and 33 of 40 is 82.5, shown as 82%.
    QTest::newRow("final 37") << &FinalQuizBank << 37 << u"92%"_s << u"Ваша оценка: 5"_s;
    QTest::newRow("final 36") << &FinalQuizBank << 36 << u"90%"_s << u"Ваша оценка: 4"_s;
    QTest::newRow("final 33") << &FinalQuizBank << 33 << u"82%"_s << u"Ваша оценка: 4"_s;
    QTest::newRow("final 32") << &FinalQuizBank << 32 << u"80%"_s << u"Ваша оценка: 3"_s;
    QTest::newRow("final 29") << &FinalQuizBank << 29 << u"72%"_s << u"Ваша оценка: 3"_s;
    QTest::newRow("final 28") << &FinalQuizBank << 28 << u"70%"_s << u"Ваша оценка: 2"_s;
    QTest::newRow("final 1") << &FinalQuizBank << 1 << u"2%"_s << u"Ваша оценка: 2"_s;
    // An empty grade means that no grade is announced at all, and the score is then the last
    // event.
    QTest::newRow("final 0") << &FinalQuizBank << 0 << u"0%"_s << QString();
    QTest::newRow("lecture 1, 5") << &Lecture1QuizBank << 5 << u"100%"_s << u"Ваша оценка: 5"_s;
    QTest::newRow("lecture 1, 4") << &Lecture1QuizBank << 4 << u"80%"_s << u"Ваша оценка: 3"_s;
    QTest::newRow("lecture 3, 3") << &Lecture3QuizBank << 3 << u"60%"_s << u"Ваша оценка: 2"_s;
    QTest::newRow("lecture 3, 2") << &Lecture3QuizBank << 2 << u"40%"_s << u"Ваша оценка: 2"_s;
    QTest::newRow("lecture 1, 1") << &Lecture1QuizBank << 1 << u"20%"_s << u"Ваша оценка: 2"_s;
    QTest::newRow("lecture 3, 0") << &Lecture3QuizBank << 0 << u"0%"_s << QString();
}

void TestQuizRun::scoreAndGrade()
{
    QFETCH(const QuestionBank*, bank);
    QFETCH(int, right);
    QFETCH(QString, score);
    QFETCH(QString, grade);

    Harness h(*bank);
    h.answerAll(*bank, right);
    QCOMPARE(h.run.rightAnswers(), right);
    QCOMPARE(h.view.score, score);
    QCOMPARE(h.view.events.count(Right), right);
    QCOMPARE(h.view.events.count(Wrong), bank->count() - right);
    QCOMPARE(h.view.events.last(), grade.isEmpty() ? u"score "_s + score : grade);
    // Once all is said, and only then, the student may go through his mistakes; every choice is
    // kept for it.
    QVERIFY(h.view.reviewOffered);
    QCOMPARE(h.view.eventsBeforeReview, h.view.events.size());
    QCOMPARE(h.run.choices().size(), bank->count());
    // Choices are kept in question order, so the same split at `right` that answerAll() made must
    // be found again here.
    for (int row = 0; row < bank->count(); ++row)
        QCOMPARE(bank->isRight(row, h.run.choices().at(row)), row < right);
    // Starting again must withdraw the offer made above and forget the old choices.
    h.run.start();
    QVERIFY(!h.view.reviewOffered);
    QVERIFY(h.run.choices().isEmpty());
}

void TestQuizRun::gradeBoundaries_data()
{
    // Calls the grading directly because no quiz here reaches 91, 81, 71 or 1 percent: five
    // questions move in steps of 20, and forty go from 90 straight to 92.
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

void TestQuizRun::gradeBoundaries()
{
    QFETCH(int, percent);
    QFETCH(QString, grade);
    QCOMPARE(QuizRun::gradeMessage(percent), grade);
}

void TestQuizRun::lastAnswerOrder()
{
    Harness h(Lecture1QuizBank);
    // After row 0 is answered the second question is on view and counted from one, hence row + 2.
    // The loop stops before the last row, whose answer blanks the progress instead.
    for (int row = 0; row < 4; ++row) {
        h.run.answer(Lecture1QuizBank.rightAnswer(row));
        QCOMPARE(h.view.progress, u"Вопрос %1 из 5"_s.arg(row + 2));
    }
    h.run.answer(Harness::wrongAnswer(Lecture1QuizBank, 4));
    // The whole list is compared, so a score or cleared choice between questions would fail here.
    // The verdict on the last answer comes before the closing message, then 4 of 5 gives 80% and
    // its grade.
    QCOMPARE(h.view.events, (QStringList{Right, Right, Right, Right, Wrong, AllAnswered, u"score 80%"_s,
                                         u"Ваша оценка: 3"_s}));
    // The last question stays on the screen; the count gives way to the score.
    QCOMPARE(h.view.caption, Lecture1QuizBank.question(4));
    QCOMPARE(h.view.progress, QString());
    QVERIFY(h.run.finished());
    h.run.start();
    QCOMPARE(h.view.progress, u"Вопрос 1 из 5"_s);
}

void TestQuizRun::nothingSelectedIsWrong()
{
    Harness h(Lecture1QuizBank);
    h.run.answer(-1);
    // A single entry: a blank answer gets the ordinary verdict, and the run still moves on.
    QCOMPARE(h.view.events, QStringList{Wrong});
    QCOMPARE(h.run.questionIndex(), 1);
    QCOMPARE(h.view.caption, Lecture1QuizBank.question(1));
}

void TestQuizRun::answerAfterTheEnd()
{
    Harness h(Lecture3QuizBank);
    h.answerAll(Lecture3QuizBank, 5);
    // Only what is said after the end should be left to compare.
    h.view.events.clear();
    const QString caption = h.view.caption;
    for (int i = 0; i < 3; ++i)
        h.run.answer(0);
    QCOMPARE(h.view.events, (QStringList{AllAnswered, AllAnswered, AllAnswered}));
    // The index rests one past the last row, 4, and further answers must not push it on or add to
    // the count.
    QCOMPARE(h.run.questionIndex(), 5);
    QCOMPARE(h.run.rightAnswers(), 5);
    QCOMPARE(h.view.score, u"100%"_s);
    QCOMPARE(h.view.caption, caption);
}

void TestQuizRun::blankAnswersOfTheShortQuestion()
{
    Harness h(Lecture3QuizBank);
    for (int i = 0; i < 3; ++i)
        h.run.answer(-1);
    // Three blank answers lead to the fourth question, which has two real answers; the list is
    // still four long, filled up with single spaces.
    QCOMPARE(h.view.answers, (QStringList{u" вислоухость 3"_s, u"окрас 4"_s, u" "_s, u" "_s}));
    // Position 0 is right although its text ends in 3: an answer is judged by its position, not by
    // the number written in it.
    h.run.answer(0);
    QCOMPARE(h.view.events.last(), Right);
}

void TestQuizRun::furtherRightAnswersCount_data()
{
    QTest::addColumn<const QuestionBank*>("bank");
    // How many questions accept an answer besides the keyed one. Without this count, a bank that
    // lost those answers would still pass, since the loop falls back on the keyed answer and
    // scores 100%.
    QTest::addColumn<int>("rowsWithSeveral");
    QTest::newRow("final") << &FinalQuizBank << 13;
    QTest::newRow("lecture 1") << &Lecture1QuizBank << 1;
    QTest::newRow("lecture 3") << &Lecture3QuizBank << 5;
}

void TestQuizRun::furtherRightAnswersCount()
{
    // Every question answered with a right answer other than the keyed one wherever it has one:
    // the whole quiz is right.
    QFETCH(const QuestionBank*, bank);
    QFETCH(int, rowsWithSeveral);
    Harness h(*bank);
    int further = 0;
    for (int row = 0; row < bank->count(); ++row) {
        int chosen = bank->rightAnswer(row);
        // Searches from the last position down. In the first question of lecture 1 the keyed
        // answer is 0 and 1 and 2 are right too: 3 is refused, 2 is taken and further grows by
        // one.
        for (int position = AnswersPerRow - 1; position >= 0; --position) {
            if (position != chosen && bank->isRight(row, position)) {
                chosen = position;
                ++further;
                // Needed because chosen has just changed: going on from 2 would also take 1 and
                // then the keyed 0, counting one question three times.
                break;
            }
        }
        h.run.answer(chosen);
    }
    QCOMPARE(further, rowsWithSeveral);
    QCOMPARE(h.view.events.count(Right), bank->count());
    QCOMPARE(h.view.events.count(Wrong), 0);
    QCOMPARE(h.view.score, u"100%"_s);
    QCOMPARE(h.view.events.last(), u"Ваша оценка: 5"_s);
}

void TestQuizRun::everyRightAnswerOfOneQuestion_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("message");
    // «Выберите науки, которые входят в раздел общей зоотехнии»: разведение, кормление and
    // зоогигиена all are; ветеринария is a science of its own.
    QTest::newRow("разведение (keyed)") << 0 << Right;
    QTest::newRow("кормление") << 1 << Right;
    QTest::newRow("зоогигиена") << 2 << Right;
    QTest::newRow("ветеринария") << 3 << Wrong;
    QTest::newRow("nothing chosen") << -1 << Wrong;
}

void TestQuizRun::everyRightAnswerOfOneQuestion()
{
    QFETCH(int, chosen);
    QFETCH(QString, message);
    // A fresh run for each row, so every choice is tried on the first question.
    Harness h(Lecture1QuizBank);
    h.run.answer(chosen);
    QCOMPARE(h.view.events, QStringList{message});
    // The expected verdict also gives the expected count; right or wrong, the second question must
    // follow.
    QCOMPARE(h.run.rightAnswers(), message == Right ? 1 : 0);
    QCOMPARE(h.view.caption, Lecture1QuizBank.question(1));
}

// Needs no display, since the view is a fake. The include after it supplies the meta-object code
// for a Q_OBJECT class defined in a source file.
QTEST_GUILESS_MAIN(TestQuizRun)
#include "tst_quizrun.moc"
