#include "app/Navigation.h"
#include "quiz/Banks.h"
#include "screens/QuizScreen.h"
#include "screens/ReviewWindow.h"
#include "screens/ScreenPlaces.h"
#include "support/ProgramTest.h"
#include "widgets/AnswerGroup.h"
#include "widgets/FlatButton.h"
#include "widgets/Picture.h"
#include "widgets/TextLabel.h"
#include "widgets/WebView.h"

#include <QFontInfo>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTextBrowser>

using namespace Qt::StringLiterals;

// The program as it starts: its screens in their order, what is on view, its fonts, and the ways
// it ends from the welcome screen.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startUpState();
    void quizzesHoldTheirFirstQuestion_data();
    void quizzesHoldTheirFirstQuestion();
    void welcomeAboutRoundTrip();
    void qtTextsInRussianFromTheStart();
    void exitButtonEndsTheProgram();
    void clickOnThePictureEndsTheProgram();
    void closeBoxEndsTheProgram_data();
    void closeBoxEndsTheProgram();
    void fontsOfTheDesignedMetrics();
};

void TestStartup::init()
{
    showOnly(ScreenId::Welcome);
    QVERIFY(QTest::qWaitForWindowExposed(navigator().mainScreen()));
}

void TestStartup::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
}

void TestStartup::startUpState()
{
    const QList<ScreenId> order{ScreenId::Welcome,     ScreenId::About,     ScreenId::Lectures,
                                ScreenId::QuizMenu,    ScreenId::FinalQuiz, ScreenId::Lecture1Quiz,
                                ScreenId::Lecture3Quiz};
    QList<ScreenWindow*> expected;
    for (ScreenId id : order)
        expected << navigator().screen(id);
    QVERIFY(!expected.contains(nullptr));
    QCOMPARE(navigator().screens(), expected);
    QCOMPARE(navigator().mainScreen(), navigator().screen(ScreenId::Welcome));
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{navigator().mainScreen()});
    QCOMPARE(navigator().mainScreen()->windowTitle(), u"Добро пожаловать !"_s);
    QCOMPARE(navigator().mainScreen()->designedGeometry(), toQRect(ScreenPlaces::Welcome.outer));
    QCOMPARE(control<TextLabel>(ScreenId::Welcome, "programLabel")->text(),
             u"Обучающая программа по дисциплине ОП.07 "_s);
    QCOMPARE(control<TextLabel>(ScreenId::Welcome, "courseLabel")->text().size(), 20);
    QCOMPARE(control<TextLabel>(ScreenId::About, "courseLabel")->text().size(), 23);
    // The engine is not started before the lectures are opened.
    QVERIFY(!control<WebView>(ScreenId::Lectures, "webView")->hasEngine());
}

void TestStartup::quizzesHoldTheirFirstQuestion_data()
{
    QTest::addColumn<ScreenId>("quiz");
    QTest::addColumn<const QuestionBank*>("bank");
    QTest::newRow("final") << ScreenId::FinalQuiz << &FinalQuizBank;
    QTest::newRow("lecture 1") << ScreenId::Lecture1Quiz << &Lecture1QuizBank;
    QTest::newRow("lecture 3") << ScreenId::Lecture3Quiz << &Lecture3QuizBank;
}

void TestStartup::quizzesHoldTheirFirstQuestion()
{
    QFETCH(ScreenId, quiz);
    QFETCH(const QuestionBank*, bank);
    QVERIFY(navigator().screen(quiz)->isHidden());
    auto* answers = control<AnswerGroup>(quiz, "answers");
    QCOMPARE(answers->caption(), bank->question(0));
    QCOMPARE(answers->items(), bank->answers(0));
    QCOMPARE(answers->currentIndex(), -1);
    QCOMPARE(control<TextLabel>(quiz, "score")->text(), QString());
    QCOMPARE(navigator().screen(quiz)->windowTitle(), u"Тест"_s);
}

void TestStartup::welcomeAboutRoundTrip()
{
    // As the navigation table has it: from the welcome screen to About, and back.
    QCOMPARE(destination(ScreenId::Welcome, Way::About), ScreenId::About);
    QCOMPARE(destination(ScreenId::About, Way::Return), ScreenId::Welcome);
    QTest::mouseClick(control<FlatButton>(ScreenId::Welcome, "aboutButton"), Qt::LeftButton);
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{navigator().screen(ScreenId::About)});
    QVERIFY(QTest::qWaitForWindowExposed(navigator().screen(ScreenId::About)));
    QTest::mouseClick(control<FlatButton>(ScreenId::About, "returnButton"), Qt::LeftButton);
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{navigator().mainScreen()});
    QVERIFY(navigator().screen(ScreenId::About)->isHidden());
}

void TestStartup::qtTextsInRussianFromTheStart()
{
    // Qt's own texts are Russian in every window, also before the lectures (whose engine's start
    // brought them once) are opened: here the review window's own copy menu.
    QVERIFY(!control<WebView>(ScreenId::Lectures, "webView")->hasEngine());
    const ScreenId id = ScreenId::Lecture3Quiz;
    auto* quiz = navigator().screen<QuizScreen>(id);
    const auto again = qScopeGuard([quiz] {
        if (quiz->review())
            quiz->review()->close();
        quiz->run().start();
    });
    NoticeRecorder notices;
    showOnly(id);
    // Every question without an answer: each one a mistake.
    for (int question = 0; question < 100 && !quiz->run().finished(); ++question)
        QTest::mouseClick(control<FlatButton>(id, "nextButton"), Qt::LeftButton);
    QVERIFY(quiz->run().finished());
    QTest::mouseClick(control<FlatButton>(id, "mistakesButton"), Qt::LeftButton);
    QVERIFY(quiz->review() && QTest::qWaitForWindowExposed(quiz->review()));
    auto* text = quiz->review()->findChild<QTextBrowser*>(u"mistakes"_s);
    QVERIFY(text);
    const std::unique_ptr<QMenu> menu(text->createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            entries << action->text().section(u'\t', 0, 0);
    QCOMPARE(entries, (QStringList{u"&Копировать"_s, u"Скопировать &адрес ссылки"_s, u"Выделить всё"_s}));
}

void TestStartup::exitButtonEndsTheProgram()
{
    QSignalSpy ending(&program(), &Application::ending);
    QTest::mouseClick(control<FlatButton>(ScreenId::Welcome, "exitButton"), Qt::LeftButton);
    QCOMPARE(ending.count(), 1);
}

void TestStartup::clickOnThePictureEndsTheProgram()
{
    QSignalSpy ending(&program(), &Application::ending);
    QTest::mouseClick(control<Picture>(ScreenId::Welcome, "background"), Qt::LeftButton, {},
                      QPoint(700, 100));
    QCOMPARE(ending.count(), 1);
}

void TestStartup::closeBoxEndsTheProgram_data()
{
    QTest::addColumn<ScreenId>("screen");
    for (ScreenId id : {ScreenId::Welcome, ScreenId::About, ScreenId::Lectures, ScreenId::QuizMenu,
                        ScreenId::FinalQuiz, ScreenId::Lecture1Quiz, ScreenId::Lecture3Quiz})
        QTest::addRow("close box of the %s", screenName(id)) << id;
}

void TestStartup::closeBoxEndsTheProgram()
{
    QFETCH(ScreenId, screen);
    QSignalSpy ending(&program(), &Application::ending);
    navigator().screen(screen)->show();
    // What the window frame's close box sends.
    QCloseEvent close;
    QApplication::sendEvent(navigator().screen(screen), &close);
    QCOMPARE(ending.count(), 1);
}

void TestStartup::fontsOfTheDesignedMetrics()
{
    // The screens are laid out in absolute places for these faces' metrics: a wider face would
    // cut their texts. Anything but the face itself or its metric-compatible stand-in fails.
    const QStringList sans{u"Arial"_s, u"Liberation Sans"_s};
    const QStringList serif{u"Times New Roman"_s, u"Liberation Serif"_s};
    const QFont title = control<TextLabel>(ScreenId::Welcome, "programLabel")->font();
    QVERIFY2(sans.contains(QFontInfo(title).family()), qPrintable(QFontInfo(title).family()));
    QVERIFY(QFontInfo(title).bold());
    QVERIFY2(sans.contains(QFontInfo(QApplication::font()).family()),
             qPrintable(QFontInfo(QApplication::font()).family()));
    const QFont author = control<TextLabel>(ScreenId::About, "authorLabel")->font();
    QVERIFY2(serif.contains(QFontInfo(author).family()), qPrintable(QFontInfo(author).family()));
    QVERIFY(QFontInfo(author).italic());
}

ZOO_PROGRAM_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
