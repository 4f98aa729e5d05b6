#include "support/ScreenTest.h"

#include "quiz/Banks.h"
#include "screens/AboutScreen.h"
#include "screens/FinalQuizScreen.h"
#include "screens/Lecture1QuizScreen.h"
#include "screens/Lecture3QuizScreen.h"
#include "screens/LecturesScreen.h"
#include "screens/QuizMenuScreen.h"
#include "screens/WelcomeScreen.h"

#include <QScrollBar>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

ScreenWindow* screenNamed(const QString& name)
{
    const QHash<QString, ScreenWindow*> forms{
        {u"welcome"_s, welcomeScreen},       {u"about"_s, aboutScreen},
        {u"lectures"_s, lecturesScreen},     {u"menu"_s, quizMenuScreen},
        {u"final"_s, finalQuizScreen},       {u"lecture-1"_s, lecture1QuizScreen},
        {u"lecture-3"_s, lecture3QuizScreen}};
    return forms.value(name);
}

void showOnly(ScreenWindow* form)
{
    for (ScreenWindow* f : Application::instance()->screens())
        if (f != form)
            f->hide();
    form->prepareShow();
    form->show();
}

void Choose(QuizScreen* form, int position)
{
    if (position >= 0)
        QTest::mouseClick(form->answers->button(position), Qt::LeftButton);
}

} // namespace

// The test screens and the test menu, driven with real clicks.
class TestQuizScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void firstQuestionAtStart_data();
    void firstQuestionAtStart();
    void designedLook();
    void selectionStaysForTheNextQuestion();
    void leaveAfterTwoAnswersAndComeBack();
    void finishedTestKeepsItsScore();
    void navigation_data();
    void navigation();
    void stopEndsTheProgram_data();
    void stopEndsTheProgram();
    void menuLetsClicksThroughItsBlackPixels();

private:
    NoticeRecorder* m_notices = nullptr;
};

void TestQuizScreens::initTestCase()
{
    m_notices = new NoticeRecorder;
}

void TestQuizScreens::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
}

void TestQuizScreens::firstQuestionAtStart_data()
{
    QTest::addColumn<QuizScreen*>("form");
    QTest::addColumn<const QuestionBank*>("bank");
    QTest::newRow("final") << static_cast<QuizScreen*>(finalQuizScreen) << &FinalQuizBank;
    QTest::newRow("lecture 1") << static_cast<QuizScreen*>(lecture1QuizScreen) << &Lecture1QuizBank;
    QTest::newRow("lecture 3") << static_cast<QuizScreen*>(lecture3QuizScreen) << &Lecture3QuizBank;
}

void TestQuizScreens::firstQuestionAtStart()
{
    QFETCH(QuizScreen*, form);
    QFETCH(const QuestionBank*, bank);
    QVERIFY(form->isHidden());
    QCOMPARE(form->answers->caption(), bank->cell(0, 0));
    QCOMPARE(form->answers->items(),
             (QStringList{bank->cell(0, 1), bank->cell(0, 2), bank->cell(0, 3), bank->cell(0, 4)}));
    QCOMPARE(form->answers->currentIndex(), -1);
    QCOMPARE(form->score->text(), QString());
    QCOMPARE(form->windowTitle(), u"Тест"_s);
}

void TestQuizScreens::designedLook()
{
    QCOMPARE(finalQuizScreen->answers->geometry(), QRect(24, 24, 697, 273));
    QCOMPARE(lecture1QuizScreen->answers->geometry(), QRect(40, 32, 529, 273));
    QCOMPARE(lecture3QuizScreen->answers->geometry(), QRect(88, 40, 513, 257));
    // The lecture tests' picture reaches beyond the client area: both show scroll bars.
    for (ScreenWindow* form :
         {static_cast<ScreenWindow*>(lecture1QuizScreen), static_cast<ScreenWindow*>(lecture3QuizScreen)}) {
        showOnly(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QTRY_VERIFY(form->horizontalScrollBar()->isVisible());
        QVERIFY(form->verticalScrollBar()->isVisible());
    }
    showOnly(finalQuizScreen);
    QVERIFY(QTest::qWaitForWindowExposed(finalQuizScreen));
    QVERIFY(!finalQuizScreen->horizontalScrollBar()->isVisible());
    // An empty score label is one space wide and one line high.
    QCOMPARE(finalQuizScreen->score->size(),
             QSize(finalQuizScreen->score->fontMetrics().horizontalAdvance(u' '),
                   finalQuizScreen->score->fontMetrics().height()));
}

void TestQuizScreens::selectionStaysForTheNextQuestion()
{
    showOnly(finalQuizScreen);
    Choose(finalQuizScreen, 1);
    QTest::mouseClick(finalQuizScreen->nextButton, Qt::LeftButton);
    QCOMPARE(m_notices->take(), QStringList{u"Вы ошиблись"_s});
    QCOMPARE(finalQuizScreen->answers->caption(), FinalQuizBank.cell(1, 0));
    QCOMPARE(finalQuizScreen->answers->currentIndex(), 1);
    // Pressing on: the kept choice is judged for the next question, which it answers wrongly too.
    QTest::mouseClick(finalQuizScreen->nextButton, Qt::LeftButton);
    QCOMPARE(m_notices->take(), QStringList{u"Вы ошиблись"_s});
    QCOMPARE(finalQuizScreen->run().questionIndex(), 2);
}

void TestQuizScreens::leaveAfterTwoAnswersAndComeBack()
{
    showOnly(quizMenuScreen);
    QTest::mouseClick(quizMenuScreen->lecture1QuizButton, Qt::LeftButton);
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{lecture1QuizScreen});
    QTest::mouseClick(lecture1QuizScreen->nextButton, Qt::LeftButton); // nothing chosen: wrong
    Choose(lecture1QuizScreen, 2);
    QTest::mouseClick(lecture1QuizScreen->nextButton, Qt::LeftButton); // right
    QCOMPARE(m_notices->take(), (QStringList{u"Вы ошиблись"_s, u"Вы ответили правильно"_s}));

    QTest::mouseClick(lecture1QuizScreen->returnButton, Qt::LeftButton);
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{lecturesScreen});
    QTest::mouseClick(lecturesScreen->quizzesButton, Qt::LeftButton);
    QTest::mouseClick(quizMenuScreen->lecture1QuizButton, Qt::LeftButton);
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{lecture1QuizScreen});
    QCOMPARE(lecture1QuizScreen->answers->caption(), Lecture1QuizBank.cell(2, 0));
    QCOMPARE(lecture1QuizScreen->score->text(), QString());
    QCOMPARE(lecture1QuizScreen->run().rightAnswers(), 1);
}

void TestQuizScreens::finishedTestKeepsItsScore()
{
    showOnly(lecture3QuizScreen);
    // Four right, one wrong.
    const int answers[] = {0, 2, 2, 0, 0};
    for (int position : answers) {
        Choose(lecture3QuizScreen, position);
        QTest::mouseClick(lecture3QuizScreen->nextButton, Qt::LeftButton);
    }
    QCOMPARE(m_notices->take(),
             (QStringList{u"Вы ответили правильно"_s, u"Вы ответили правильно"_s, u"Вы ответили правильно"_s,
                          u"Вы ответили правильно"_s, u"Вы ошиблись"_s, u"Вы ответили на все вопросы"_s,
                          u"Ваша оценка: 3"_s}));
    QCOMPARE(lecture3QuizScreen->score->text(), u"80%"_s);
    QVERIFY(lecture3QuizScreen->score->width() >
            lecture3QuizScreen->score->fontMetrics().horizontalAdvance(u' '));

    // "Далее" once more only says so again.
    QTest::mouseClick(lecture3QuizScreen->nextButton, Qt::LeftButton);
    QCOMPARE(m_notices->take(), QStringList{u"Вы ответили на все вопросы"_s});

    QTest::mouseClick(lecture3QuizScreen->returnButton, Qt::LeftButton);
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{welcomeScreen});
    showOnly(quizMenuScreen);
    QTest::mouseClick(quizMenuScreen->lecture3QuizButton, Qt::LeftButton);
    QCOMPARE(lecture3QuizScreen->score->text(), u"80%"_s);
    QCOMPARE(lecture3QuizScreen->answers->caption(), Lecture3QuizBank.cell(4, 0));
}

void TestQuizScreens::navigation_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("to");
    const struct
    {
        const char* from;
        const char* button;
        const char* to;
    } table[] = {
        {"welcome", "aboutButton", "about"},
        {"welcome", "startButton", "lectures"},
        {"about", "returnButton", "welcome"},
        {"lectures", "returnButton", "welcome"},
        {"lectures", "quizzesButton", "menu"},
        {"menu", "lecture1QuizButton", "lecture-1"},
        {"menu", "lecture3QuizButton", "lecture-3"},
        {"menu", "finalQuizButton", "final"},
        {"menu", "lecturesButton", "lectures"},
        {"menu", "welcomeButton", "welcome"},
        {"final", "returnButton", "lectures"},
        {"final", "reviewButton", "lectures"},
        {"final", "backButton", "menu"},
        {"lecture-1", "reviewButton", "lectures"},
        {"lecture-1", "returnButton", "lectures"},
        {"lecture-3", "reviewButton", "welcome"},
        {"lecture-3", "returnButton", "welcome"},
    };
    for (const auto& row : table) {
        const QString from = QString::fromLatin1(row.from);
        const QString button = QString::fromLatin1(row.button);
        QTest::newRow(qPrintable(from + u' ' + button)) << from << button << QString::fromLatin1(row.to);
    }
}

void TestQuizScreens::navigation()
{
    QFETCH(QString, from);
    QFETCH(QString, button);
    QFETCH(QString, to);
    ScreenWindow* source = screenNamed(from);
    showOnly(source);
    auto* control = source->findChild<FlatButton*>(button);
    QVERIFY(control);
    QTest::mouseClick(control, Qt::LeftButton);
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{screenNamed(to)});
    QCOMPARE(m_notices->take(), QStringList());
}

void TestQuizScreens::stopEndsTheProgram_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("button");
    QTest::newRow("final") << u"final"_s << u"stopButton"_s;
    QTest::newRow("lecture 1") << u"lecture-1"_s << u"stopButton"_s;
    QTest::newRow("lecture 3") << u"lecture-3"_s << u"stopButton"_s;
}

void TestQuizScreens::stopEndsTheProgram()
{
    QFETCH(QString, form);
    QFETCH(QString, button);
    ScreenWindow* screen = screenNamed(form);
    showOnly(screen);
    QSignalSpy ending(Application::instance(), &Application::ending);
    auto* stop = screen->findChild<FlatButton*>(button);
    QCOMPARE(stop->caption(), u"Закончить тестирование"_s);
    QTest::mouseClick(stop, Qt::LeftButton);
    QCOMPARE(ending.count(), 1);
    QCOMPARE(m_notices->take(), QStringList());
}

void TestQuizScreens::menuLetsClicksThroughItsBlackPixels()
{
    showOnly(quizMenuScreen);
    QVERIFY(QTest::qWaitForWindowExposed(quizMenuScreen));
    quizMenuScreen->updateTransparency();
    const QRegion mask = quizMenuScreen->mask();
    QVERIFY(!mask.isEmpty());
    // The picture is kept; the black letters of a caption are not.
    QVERIFY(mask.contains(QPoint(600, 300)));
    const QImage caption =
        quizMenuScreen->finalQuizButton->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int black = 0;
    for (int y = 0; y < caption.height(); ++y)
        for (int x = 0; x < caption.width(); ++x)
            if (caption.pixel(x, y) == qRgb(0, 0, 0)) {
                ++black;
                QVERIFY(!mask.contains(quizMenuScreen->finalQuizButton->mapTo(quizMenuScreen, QPoint(x, y))));
            }
    QVERIFY(black > 0);
}

ZOO_SCREEN_TEST_MAIN(TestQuizScreens)
#include "tst_quizscreens.moc"
