#include "quiz/Banks.h"
#include "screens/PracticeWindow.h"
#include "screens/QuizScreen.h"
#include "screens/ReviewWindow.h"
#include "support/LecturesOnView.h"
#include "widgets/Announcer.h"
#include "widgets/AnswerGroup.h"
#include "widgets/TextLabel.h"

#include <QAccessible>
#include <QScreen>
#include <QTextBrowser>

using namespace Qt::StringLiterals;

namespace {

const int Lecture1 = LectureCatalogue::positionOf(u"Лекция1.htm"_s);
const int Lecture2 = LectureCatalogue::positionOf(u"Лекция2.htm"_s);
constexpr ScreenId Quiz = ScreenId::Lecture1Quiz;

QuizScreen* quiz()
{
    return navigator().screen<QuizScreen>(Quiz);
}

// Answers the quiz on its screen as a student does: a click on each answer (none for -1, which
// only works while nothing was chosen yet), then «Далее».
void answerQuiz(const QList<int>& positions)
{
    auto* answers = control<AnswerGroup>(Quiz, "answers");
    for (int position : positions) {
        if (position >= 0)
            QTest::mouseClick(answers->button(position), Qt::LeftButton);
        QTest::mouseClick(control<FlatButton>(Quiz, "nextButton"), Qt::LeftButton);
    }
}

QString reviewText()
{
    return quiz()->review()->findChild<QTextBrowser*>(u"mistakes"_s)->toPlainText();
}

FlatButton* practiceButton()
{
    return quiz()->review()->findChild<FlatButton*>(u"practiceButton"_s);
}

// The practice window and its parts.
template <typename T>
T* part(const char* name)
{
    PracticeWindow* window = quiz()->practice();
    T* found = window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!found)
        qFatal("no part '%s' of the practice", name);
    return found;
}

AnswerGroup* answers()
{
    return part<AnswerGroup>("answers");
}

QTextBrowser* verdict()
{
    return part<QTextBrowser>("verdict");
}

QString progress()
{
    auto* label = part<TextLabel>("progress");
    return label->isVisible() ? label->text() : QString();
}

// A key as the keyboard gives it: to whatever has the focus.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    QVERIFY2(target, "nothing takes the keys");
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

// Opens the review of the finished quiz, then its practice, with the mouse.
bool openPractice()
{
    QTest::mouseClick(control<FlatButton>(Quiz, "mistakesButton"), Qt::LeftButton);
    if (!quiz()->review() || !QTest::qWaitForWindowExposed(quiz()->review()))
        return false;
    QTest::mouseClick(practiceButton(), Qt::LeftButton);
    // The keys go to the window once the display has made it the active one.
    return quiz()->practice() && QTest::qWaitForWindowExposed(quiz()->practice()) &&
           waitUntilActive(quiz()->practice());
}

} // namespace

// The practice of a finished test's mistakes, on the real screens with the real web view: the
// round, its verdicts and links, and the test's result left as it was.
class TestPractice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void practisesTheMistakesAndLeavesTheTestAsItWas();
    void onlyWithMistakes();

private:
    // The question on view in the practice, as its row of the lecture-1 bank.
    int rowOnView() const;
    // The window's controls in the order Tab goes, from the answers.
    QStringList tabOrder();

    NoticeRecorder m_notices;
    std::unique_ptr<Lectures> m_lectures;
};

void TestPractice::initTestCase()
{
    QVERIFY(enterLectures(m_lectures));
    QVERIFY(m_lectures->open(Lecture2));
    m_notices.take();
}

void TestPractice::init()
{
    quiz()->run().start();
}

void TestPractice::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(m_notices.take(), QStringList());
}

int TestPractice::rowOnView() const
{
    for (int row = 0; row < Lecture1QuizBank.count(); ++row)
        if (Lecture1QuizBank.question(row) == answers()->caption())
            return row;
    return -1;
}

QStringList TestPractice::tabOrder()
{
    QStringList order;
    answers()->button(qMax(0, answers()->currentIndex()))->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 6; ++i) {
        QWidget* focused = QApplication::focusWidget();
        order << (focused ? focused->objectName() : QString());
        QTest::keyClick(focused, Qt::Key_Tab);
        // The text's own links are stops inside it.
        while (QApplication::focusWidget() == verdict() && verdict()->textCursor().hasSelection())
            QTest::keyClick(verdict(), Qt::Key_Tab);
    }
    return order;
}

void TestPractice::practisesTheMistakesAndLeavesTheTestAsItWas()
{
    const QUrl before = m_lectures->shown();
    QCOMPARE(before, documentUrl(Lecture2));
    showOnly(Quiz);
    // Nothing chosen for the first question, then right, right, right, and a wrong last answer:
    // two mistakes, 60 %, grade 2.
    answerQuiz({-1, 2, 0, 0, 0});
    QCOMPARE(m_notices.take().last(), u"Ваша оценка: 2"_s);
    const QString score = control<TextLabel>(Quiz, "score")->text();
    QCOMPARE(score, u"60%"_s);
    const QList<int> choices = quiz()->run().choices();

    QVERIFY(openPractice());
    const QString review = reviewText();
    PracticeWindow* window = quiz()->practice();
    QCOMPARE(window->windowTitle(), u"Повторение ошибок"_s);
    // Windows for a screen reader, which says their titles.
    for (QWidget* each : {static_cast<QWidget*>(window), static_cast<QWidget*>(quiz()->review())}) {
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(each);
        QCOMPARE(heard->role(), QAccessible::Window);
        QCOMPARE(heard->text(QAccessible::Name), each->windowTitle());
    }
    QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
    // Exactly the two mistakes, in the test's own words and look.
    QCOMPARE(window->practice().questionsLeft(), 2);
    QCOMPARE(rowOnView(), 0);
    QCOMPARE(answers()->items(), Lecture1QuizBank.answers(0));
    QCOMPARE(answers()->currentIndex(), -1);
    QCOMPARE(progress(), u"Вопрос 1 из 2"_s);
    // A student who listens hears where he is with the question.
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(answers());
    QCOMPARE(group->text(QAccessible::Name), u"Вопрос 1 из 2. "_s + Lecture1QuizBank.question(0));
    QVERIFY(!verdict()->isVisible());
    QCOMPARE(tabOrder(), (QStringList{u"answer1"_s, u"nextButton"_s, u"closeButton"_s, u"answer1"_s,
                                      u"nextButton"_s, u"closeButton"_s}));

    // A wrong answer, by its digit and Enter: the verdict at once, with every right answer and the
    // link to the passage, said to a student who listens.
    QSignalSpy said(window->findChild<Announcer*>(u"announcer"_s, Qt::FindDirectChildrenOnly),
                    &Announcer::announced);
    QCOMPARE(QApplication::focusWidget(), answers()->button(0));
    press(Qt::Key_4);
    QCOMPARE(answers()->currentIndex(), 3);
    press(Qt::Key_Return);
    QVERIFY(verdict()->isVisible());
    QCOMPARE(verdict()->toPlainText(),
             u"Вы ошиблись\nПравильный ответ: разведение или кормление или зоогигиена\n"
             u"Где об этом сказано: Лекция 1, «Общая зоотехния»"_s);
    QCOMPARE(said.count(), 1);
    QCOMPARE(said.first().first().toString(),
             u"Вы ошиблись. Правильный ответ: разведение или кормление или зоогигиена"_s);
    // Enter would go on; the link is a Shift+Tab back, through the verdict's text, and said to
    // a student who listens.
    QCOMPARE(QApplication::focusWidget(), part<FlatButton>("nextButton"));
    QCOMPARE(tabOrder(), (QStringList{u"answer4"_s, u"verdict"_s, u"nextButton"_s, u"closeButton"_s,
                                      u"answer4"_s, u"verdict"_s}));
    part<FlatButton>("nextButton")->setFocus(Qt::TabFocusReason);
    QSignalSpy linkSaid(verdict()->findChild<Announcer*>(), &Announcer::announced);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), verdict());
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(verdict()->textCursor().selectedText(), u"Где об этом сказано: Лекция 1, «Общая зоотехния»"_s);
    QCOMPARE(linkSaid.count(), 1);
    QCOMPARE(linkSaid.first().first().toString(),
             u"Ссылка: Где об этом сказано: Лекция 1, «Общая зоотехния»"_s);

    // Enter on it: the lectures show the passage; the practice and the review wait, hidden.
    QVERIFY(m_lectures->load([&] { press(Qt::Key_Return); }));
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{m_lectures->screen});
    QVERIFY(!window->isVisible());
    QVERIFY(!quiz()->review()->isVisible());
    QUrl passage = documentUrl(Lecture1);
    passage.setFragment(u"general"_s);
    QCOMPARE(m_lectures->shown(), passage);
    // «Назад» returns to what the lectures showed before.
    QVERIFY(m_lectures->load([&] { m_lectures->click("backButton"); }));
    QCOMPARE(m_lectures->shown(), before);

    // Back at the test: its result as it was; the round goes on where the student left it.
    m_lectures->click("quizzesButton");
    QTest::mouseClick(control<FlatButton>(ScreenId::QuizMenu, "lecture1QuizButton"), Qt::LeftButton);
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{quiz()});
    QVERIFY(openPractice());
    QCOMPARE(rowOnView(), 0);
    QVERIFY(verdict()->toPlainText().startsWith(u"Вы ошиблись"_s));
    QCOMPARE(QApplication::focusWidget(), part<FlatButton>("nextButton"));
    QCOMPARE(said.last().first().toString(),
             u"Вы ошиблись. Правильный ответ: разведение или кормление или зоогигиена"_s);

    // «Далее»: the other mistake, then the missed one comes back.
    QTest::mouseClick(part<FlatButton>("nextButton"), Qt::LeftButton);
    QCOMPARE(rowOnView(), 4);
    QCOMPARE(progress(), u"Вопрос 2 из 2"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(answers())->text(QAccessible::Name),
             u"Вопрос 2 из 2. "_s + Lecture1QuizBank.question(4));
    QVERIFY(!verdict()->isVisible());
    QTest::mouseClick(answers()->button(1), Qt::LeftButton);
    QTest::mouseClick(part<FlatButton>("nextButton"), Qt::LeftButton);
    QCOMPARE(verdict()->toPlainText(), u"Вы ответили правильно"_s);
    QTest::mouseClick(part<FlatButton>("nextButton"), Qt::LeftButton);
    QCOMPARE(rowOnView(), 0);
    QCOMPARE(progress(), u"Вопрос 1 из 1"_s);
    QCOMPARE(answers()->currentIndex(), -1);

    // The keyboard's way: the focus on the new question's answers, a digit, Enter for the verdict,
    // Enter to go on. Right at last: the round ends with its closing line, and «Закрыть» takes
    // the focus.
    QCOMPARE(QApplication::focusWidget(), answers()->button(0));
    press(Qt::Key_2);
    press(Qt::Key_Return);
    QCOMPARE(verdict()->toPlainText(), u"Вы ответили правильно"_s);
    QCOMPARE(QApplication::focusWidget(), part<FlatButton>("nextButton"));
    press(Qt::Key_Return);
    QCOMPARE(verdict()->toPlainText(), u"Все ошибки исправлены"_s);
    QCOMPARE(said.last().first().toString(), u"Все ошибки исправлены"_s);
    QCOMPARE(window->practice().stage(), MistakesPractice::Stage::Finished);
    QCOMPARE(progress(), QString());
    QVERIFY(!part<FlatButton>("nextButton")->isVisible());
    QCOMPARE(QApplication::focusWidget(), part<FlatButton>("closeButton"));

    // The test's percent, grade and review are as the test left them; nothing was said of a grade.
    QCOMPARE(control<TextLabel>(Quiz, "score")->text(), score);
    QVERIFY(quiz()->run().finished());
    QCOMPARE(quiz()->run().rightAnswers(), 3);
    QCOMPARE(quiz()->run().choices(), choices);
    QCOMPARE(reviewText(), review);

    // Escape closes it; the review opens it again, as often as the student likes, from the start.
    press(Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    for (int again = 0; again < 2; ++again) {
        if (again == 0) {
            QVERIFY(openPractice());
        } else {
            // From the keyboard: the review's text, its links, «Печать», «Повторить ошибки».
            QTest::mouseClick(control<FlatButton>(Quiz, "mistakesButton"), Qt::LeftButton);
            QVERIFY(waitUntilActive(quiz()->review()));
            QStringList stops;
            for (int i = 0; i < 8 && QApplication::focusWidget() != practiceButton(); ++i) {
                press(Qt::Key_Tab);
                if (QApplication::focusWidget() != quiz()->review()->findChild<QTextBrowser*>(u"mistakes"_s))
                    stops << QApplication::focusWidget()->objectName();
            }
            QCOMPARE(stops, (QStringList{u"printButton"_s, u"practiceButton"_s}));
            press(Qt::Key_Space);
            QVERIFY(QTest::qWaitForWindowExposed(window) && waitUntilActive(window));
        }
        QCOMPARE(quiz()->practice(), window);
        QCOMPARE(rowOnView(), 0);
        QCOMPARE(progress(), u"Вопрос 1 из 2"_s);
        QVERIFY(!verdict()->isVisible());
        QVERIFY(answers()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), answers()->button(0));
        QTest::mouseClick(part<FlatButton>("closeButton"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
    }
    QCOMPARE(control<TextLabel>(Quiz, "score")->text(), score);
    quiz()->review()->close();
}

void TestPractice::onlyWithMistakes()
{
    showOnly(Quiz);
    answerQuiz({0, 2, 0, 0, 1});
    QCOMPARE(m_notices.take().last(), u"Ваша оценка: 5"_s);
    QTest::mouseClick(control<FlatButton>(Quiz, "mistakesButton"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(quiz()->review()));
    QVERIFY(!practiceButton()->isVisible());
    quiz()->review()->close();

    // A new run offers no practice until it is finished, and closes one left open.
    quiz()->run().start();
    answerQuiz({3, 2, 0, 0, 1});
    m_notices.take();
    QVERIFY(openPractice());
    QVERIFY(practiceButton()->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(practiceButton())->text(QAccessible::Name),
             u"Повторить ошибки"_s);
    QCOMPARE(quiz()->practice()->practice().questionsLeft(), 1);
    quiz()->run().start();
    QVERIFY(!quiz()->practice()->isVisible());
    QVERIFY(!quiz()->review()->isVisible());
    QVERIFY(!quiz()->practice()->practice().inProgress());
}

ZOO_PROGRAM_TEST_MAIN(TestPractice)
#include "tst_practice.moc"
