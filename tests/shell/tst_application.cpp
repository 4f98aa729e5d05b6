#include "shell/Application.h"
#include "support/EventLoop.h"
#include "support/MessageBoxSpy.h"
#include "widgets/Controls.h"
#include "widgets/Exception.h"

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
    void programEnds_data();
    void programEnds();
    void noticeGoesThroughItsSeam();
    void exceptionInHandlerIsReported();
    void errorReportCaption();
    void returnGoesBackWhereTheStudentCameFrom();
    void laterScreensAreMadeAfterTheFirstPaint_data();
    void laterScreensAreMadeAfterTheFirstPaint();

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

void TestApplication::programEnds_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close the main screen") << u"closeMain"_s;
    QTest::newRow("end from a hidden main screen") << u"endProgram"_s;
    QTest::newRow("close box of the main screen") << u"welcome"_s;
    QTest::newRow("close box of another screen") << u"about"_s;
}

void TestApplication::programEnds()
{
    QFETCH(QString, how);
    QSignalSpy ending(&app(), &Application::ending);
    if (how == u"closeMain") {
        navigator().closeMain();
    } else if (how == u"endProgram") {
        navigator().show(ScreenId::About, welcome());
        app().endProgram();
    } else {
        ScreenWindow* screen = how == u"welcome" ? welcome() : about();
        screen->show();
        // What the window frame's close box sends.
        QCloseEvent close;
        QApplication::sendEvent(screen, &close);
    }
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

void TestApplication::laterScreensAreMadeAfterTheFirstPaint_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("after the paint") << u"paint"_s;
    QTest::newRow("asked for before the paint") << u"asked"_s;
    QTest::newRow("failing") << u"failing"_s;
}

// The main screen is shown first; the others are made after its first paint, in their order,
// or all at once when one is needed before that; a screen that cannot be made stops the start.
void TestApplication::laterScreensAreMadeAfterTheFirstPaint()
{
    QFETCH(QString, how);
    Navigator navigator;
    QList<ScreenId> made;
    auto* main = new TrialScreen(navigator, ScreenId::About);
    navigator.addScreen(ScreenId::Welcome, main);
    for (ScreenId id : {ScreenId::About, ScreenId::Lectures, ScreenId::QuizMenu})
        navigator.addScreen(id, [&, id]() -> ScreenWindow* {
            if (how == u"failing" && id == ScreenId::Lectures)
                throw Exception(u"Не удалось создать экран"_s);
            made << id;
            return new TrialScreen(navigator, ScreenId::Welcome);
        });
    QSignalSpy painted(&navigator, &Navigator::mainScreenPainted);
    QSignalSpy screensMade(&navigator, &Navigator::screensMade);
    QSignalSpy failed(&navigator, &Navigator::screensFailed);
    navigator.showMainScreen();
    QVERIFY(main->isVisible());
    QCOMPARE(made, QList<ScreenId>());
    if (how == u"asked") {
        // Made at once, with the others, in their order.
        QVERIFY(navigator.screen(ScreenId::Lectures));
        QCOMPARE(made, (QList<ScreenId>{ScreenId::About, ScreenId::Lectures, ScreenId::QuizMenu}));
    }
    QTRY_COMPARE_WITH_TIMEOUT(painted.count(), 1, EventTimeoutMs);
    if (how == u"failing") {
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, EventTimeoutMs);
        QCOMPARE(exceptionMessage(failed.first().first().value<std::exception_ptr>()),
                 u"Не удалось создать экран"_s);
        QCOMPARE(screensMade.count(), 0);
        QCOMPARE(made, QList<ScreenId>{ScreenId::About});
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(screensMade.count(), 1, EventTimeoutMs);
    QCOMPARE(made, (QList<ScreenId>{ScreenId::About, ScreenId::Lectures, ScreenId::QuizMenu}));
    QCOMPARE(navigator.screens().size(), 4);
    QCOMPARE(navigator.mainScreen(), main);
    QCOMPARE(failed.count(), 0);
}

int main(int argc, char** argv)
{
    Application app(argc, argv);
    TestApplication tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_application.moc"
