#include "shell/Application.h"
#include "support/EventLoop.h"
#include "support/MessageBoxSpy.h"
#include "widgets/Controls.h"
#include "widgets/Exception.h"
#include "widgets/WidgetSetup.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// A screen with one button that leads to another screen, and one that fails half-way through
// its work.
class TrialScreen : public ScreenWindow
{
public:
    TrialScreen(Navigator& navigator, ScreenId next) : ScreenWindow(u"Проба"_s, QRect(100, 100, 400, 300))
    {
        nextButton = newFlatButton(client(), "nextButton", {10, 10, 100, 30}, u"Дальше"_s);
        failingButton = newFlatButton(client(), "failingButton", {10, 50, 100, 30}, u"Сбой"_s);
        connect(nextButton, &FlatButton::clicked, this,
                [this, &navigator, next] { navigator.show(next, this); });
        onEvent(failingButton, &FlatButton::clicked, this, &TrialScreen::fail);
    }
    void fail()
    {
        ++failures;
        throw Exception(u"Ошибка чтения"_s);
    }
    FlatButton* nextButton;
    FlatButton* failingButton;
    int failures = 0;
};

} // namespace

// The application object and its navigator with screens of their own: switching, the ways the
// program ends, the student's messages and the error report.
class TestApplication : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstScreenIsTheMainOne();
    void showHidesTheScreenItLeaves();
    void closeMainEndsTheProgram();
    void endFromAHiddenMainScreen();
    void closeBoxEndsTheProgram_data();
    void closeBoxEndsTheProgram();
    void noticeGoesThroughItsSeam();
    void exceptionInHandlerIsReported();
    void errorReportCaption();
    void returnGoesBackWhereTheStudentCameFrom();
    void laterScreensAreMadeAfterTheFirstPaint();
    void laterScreenAskedForBeforeThePaint();
    void laterScreenThatFailsStopsTheStart();

private:
    Application& app() { return *Application::instance(); }
    Navigator& navigator() { return app().navigator(); }
    TrialScreen* welcome() { return static_cast<TrialScreen*>(navigator().screen(ScreenId::Welcome)); }
    TrialScreen* about() { return static_cast<TrialScreen*>(navigator().screen(ScreenId::About)); }
};

void TestApplication::initTestCase()
{
    navigator().addScreen(ScreenId::Welcome, new TrialScreen(navigator(), ScreenId::About));
    navigator().addScreen(ScreenId::About, new TrialScreen(navigator(), ScreenId::Welcome));
}

void TestApplication::init()
{
    about()->hide();
    welcome()->show();
    QVERIFY(QTest::qWaitForWindowExposed(welcome()));
}

void TestApplication::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
}

void TestApplication::firstScreenIsTheMainOne()
{
    QCOMPARE(navigator().mainScreen(), welcome());
    QCOMPARE(navigator().screens(), (QList<ScreenWindow*>{welcome(), about()}));
    QCOMPARE(navigator().screen(ScreenId::Lectures), nullptr);
}

void TestApplication::showHidesTheScreenItLeaves()
{
    QTest::mouseClick(welcome()->nextButton, Qt::LeftButton);
    QVERIFY(about()->isVisible());
    QVERIFY(welcome()->isHidden());
    QTest::mouseClick(about()->nextButton, Qt::LeftButton);
    QVERIFY(welcome()->isVisible());
    QVERIFY(about()->isHidden());
}

void TestApplication::closeMainEndsTheProgram()
{
    QSignalSpy ending(&app(), &Application::ending);
    navigator().closeMain();
    QCOMPARE(ending.count(), 1);
}

void TestApplication::endFromAHiddenMainScreen()
{
    QSignalSpy ending(&app(), &Application::ending);
    navigator().show(ScreenId::About, welcome());
    app().endProgram();
    QCOMPARE(ending.count(), 1);
}

void TestApplication::closeBoxEndsTheProgram_data()
{
    QTest::addColumn<ScreenId>("screen");
    QTest::newRow("close box of the main screen") << ScreenId::Welcome;
    QTest::newRow("close box of another screen") << ScreenId::About;
}

void TestApplication::closeBoxEndsTheProgram()
{
    QFETCH(ScreenId, screen);
    QSignalSpy ending(&app(), &Application::ending);
    navigator().screen(screen)->show();
    // What the window frame's close box sends.
    QCloseEvent close;
    QApplication::sendEvent(navigator().screen(screen), &close);
    QCOMPARE(ending.count(), 1);
}

void TestApplication::noticeGoesThroughItsSeam()
{
    QStringList said;
    const auto previous = app().setNoticeFunction([&said](const QString& text) { said << text; });
    app().notice(u"Вы ответили правильно"_s);
    QCOMPARE(said, QStringList{u"Вы ответили правильно"_s});

    // Without a replacement the student gets the real box, captioned with the title.
    app().setNoticeFunction({});
    ModalBoxSeen seen;
    whenShown<QMessageBox>(noteAndClose(seen));
    app().notice(u"Вы ошиблись"_s);
    QVERIFY(seen.seen);
    QCOMPARE(seen.title, u"tst_application"_s);
    QCOMPARE(seen.text, u"Вы ошиблись"_s);
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    app().setNoticeFunction(previous);
}

void TestApplication::exceptionInHandlerIsReported()
{
    for (int click = 1; click <= 2; ++click) {
        ModalBoxSeen seen;
        whenShown<QMessageBox>(noteAndClose(seen));
        QTest::mouseClick(welcome()->failingButton, Qt::LeftButton);
        QVERIFY(seen.seen);
        QCOMPARE(seen.text, u"Ошибка чтения."_s);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, 1);
        // The loop went on: the screen is still there and takes the next click.
        QCOMPARE(welcome()->failures, click);
        QVERIFY(welcome()->isVisible());
    }
}

void TestApplication::errorReportCaption()
{
    // The title follows the running executable's own file name.
    ModalBoxSeen seen;
    whenShown<QMessageBox>(noteAndClose(seen, Qt::Key_Escape));
    app().reportError(std::make_exception_ptr(std::runtime_error("")));
    QVERIFY(seen.seen);
    QCOMPARE(seen.title, u"tst_application"_s);
    QCOMPARE(seen.text, QString());
}

void TestApplication::returnGoesBackWhereTheStudentCameFrom()
{
    // A screen that cannot do its work once it is up takes the student back: to the screen he
    // came to it from, whichever that was, or to the main screen when he came from none.
    auto* third = new TrialScreen(navigator(), ScreenId::Welcome);
    navigator().addScreen(ScreenId::QuizMenu, third);
    navigator().show(ScreenId::About, welcome());
    navigator().show(ScreenId::QuizMenu, about());
    navigator().returnFrom(third);
    QVERIFY(about()->isVisible());
    QVERIFY(third->isHidden());
    QVERIFY(welcome()->isHidden());

    about()->hide();
    navigator().show(ScreenId::QuizMenu, nullptr);
    navigator().returnFrom(third);
    QVERIFY(welcome()->isVisible());
    QVERIFY(third->isHidden());
}

namespace {

// A navigator of its own with a main screen and three later ones, which note that they were made;
// the lectures screen fails to be made if asked to.
struct LaterScreens
{
    explicit LaterScreens(bool lecturesFail = false)
    {
        navigator.addScreen(ScreenId::Welcome, main);
        for (ScreenId id : {ScreenId::About, ScreenId::Lectures, ScreenId::QuizMenu})
            navigator.addScreen(id, [this, id, lecturesFail]() -> ScreenWindow* {
                if (lecturesFail && id == ScreenId::Lectures)
                    throw Exception(u"Не удалось создать экран"_s);
                made << id;
                return new TrialScreen(navigator, ScreenId::Welcome);
            });
    }

    Navigator navigator;
    QList<ScreenId> made;
    TrialScreen* main = new TrialScreen(navigator, ScreenId::About);
    QSignalSpy painted{&navigator, &Navigator::mainScreenPainted};
    QSignalSpy screensMade{&navigator, &Navigator::screensMade};
    QSignalSpy failed{&navigator, &Navigator::screensFailed};
};

const QList<ScreenId> LaterScreensInOrder{ScreenId::About, ScreenId::Lectures, ScreenId::QuizMenu};

} // namespace

// The main screen is shown first; the others are made after its first paint, in their order.
void TestApplication::laterScreensAreMadeAfterTheFirstPaint()
{
    LaterScreens screens;
    screens.navigator.showMainScreen();
    QVERIFY(screens.main->isVisible());
    QCOMPARE(screens.made, QList<ScreenId>());
    QTRY_COMPARE_WITH_TIMEOUT(screens.painted.count(), 1, EventTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(screens.screensMade.count(), 1, EventTimeoutMs);
    QCOMPARE(screens.made, LaterScreensInOrder);
    QCOMPARE(screens.navigator.screens().size(), 4);
    QCOMPARE(screens.navigator.mainScreen(), screens.main);
    QCOMPARE(screens.failed.count(), 0);
}

// One needed before the paint is made at once, with the others, in their order.
void TestApplication::laterScreenAskedForBeforeThePaint()
{
    LaterScreens screens;
    screens.navigator.showMainScreen();
    QVERIFY(screens.main->isVisible());
    QCOMPARE(screens.made, QList<ScreenId>());
    QVERIFY(screens.navigator.screen(ScreenId::Lectures));
    QCOMPARE(screens.made, LaterScreensInOrder);
    QTRY_COMPARE_WITH_TIMEOUT(screens.painted.count(), 1, EventTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(screens.screensMade.count(), 1, EventTimeoutMs);
    QCOMPARE(screens.made, LaterScreensInOrder);
    QCOMPARE(screens.navigator.screens().size(), 4);
    QCOMPARE(screens.navigator.mainScreen(), screens.main);
    QCOMPARE(screens.failed.count(), 0);
}

// A screen that cannot be made stops the start, with the reason.
void TestApplication::laterScreenThatFailsStopsTheStart()
{
    LaterScreens screens(true);
    screens.navigator.showMainScreen();
    QVERIFY(screens.main->isVisible());
    QCOMPARE(screens.made, QList<ScreenId>());
    QTRY_COMPARE_WITH_TIMEOUT(screens.painted.count(), 1, EventTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(screens.failed.count(), 1, EventTimeoutMs);
    QCOMPARE(exceptionMessage(screens.failed.first().first().value<std::exception_ptr>()),
             u"Не удалось создать экран"_s);
    QCOMPARE(screens.screensMade.count(), 0);
    QCOMPARE(screens.made, QList<ScreenId>{ScreenId::About});
}

int main(int argc, char** argv)
{
    Application app(argc, argv);
    prepareWidgets();
    TestApplication tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_application.moc"
