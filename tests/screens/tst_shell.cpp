#include "support/ScreenTest.h"

#include "screens/AboutScreen.h"
#include "screens/FinalQuizScreen.h"
#include "screens/Lecture1QuizScreen.h"
#include "screens/Lecture3QuizScreen.h"
#include "screens/LecturesScreen.h"
#include "screens/QuizMenuScreen.h"
#include "screens/WelcomeScreen.h"
#include "widgets/Exception.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// A screen whose button fails half-way through its work.
class FailingForm : public ScreenWindow
{
public:
    FailingForm() : ScreenWindow(u"Проба"_s, QRect(100, 100, 400, 300))
    {
        Button = newFlatButton(client(), "Button", {10, 10, 100, 30}, u"Сбой"_s);
        onEvent(Button, &FlatButton::clicked, this, &FailingForm::ButtonClick);
    }
    void ButtonClick()
    {
        ++Clicks;
        throw Exception(u"Ошибка чтения"_s);
    }
    FlatButton* Button;
    int Clicks = 0;
};

} // namespace

class TestShell : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startUpState();
    void welcomeAboutRoundTrip();
    void programEnds_data();
    void programEnds();
    void exceptionInHandlerIsReported();
    void errorReportCaption();
    void bundledFonts();
};

void TestShell::init()
{
    for (ScreenWindow* form : Application::instance()->screens())
        form->hide();
    welcomeScreen->show();
    QVERIFY(QTest::qWaitForWindowExposed(welcomeScreen));
}

void TestShell::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
}

void TestShell::startUpState()
{
    const QList<ScreenWindow*> expected{welcomeScreen,     aboutScreen,     lecturesScreen,
                                        quizMenuScreen,    finalQuizScreen, lecture1QuizScreen,
                                        lecture3QuizScreen};
    QCOMPARE(Application::instance()->screens(), expected);
    QCOMPARE(Application::instance()->mainScreen(), welcomeScreen);
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{welcomeScreen});
    QCOMPARE(welcomeScreen->windowTitle(), u"Добро пожаловать !"_s);
    QCOMPARE(welcomeScreen->designedGeometry(), QRect(247, 189, 813, 640));
    QCOMPARE(welcomeScreen->programLabel->text(), u"Обучающая программа по дисциплине ОП.07 "_s);
    QCOMPARE(welcomeScreen->courseLabel->text().size(), 20);
    QCOMPARE(aboutScreen->courseLabel->text().size(), 23);
    // The engine is not started before the lectures are opened.
    QVERIFY(!lecturesScreen->webView->hasEngine());
}

void TestShell::welcomeAboutRoundTrip()
{
    QTest::mouseClick(welcomeScreen->aboutButton, Qt::LeftButton);
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{aboutScreen});
    QVERIFY(QTest::qWaitForWindowExposed(aboutScreen));
    QTest::mouseClick(aboutScreen->returnButton, Qt::LeftButton);
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{welcomeScreen});
    QVERIFY(aboutScreen->isHidden());
}

void TestShell::programEnds_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Выход") << u"exit"_s;
    QTest::newRow("picture") << u"picture"_s;
    for (const char* name : {"welcomeScreen", "aboutScreen", "lecturesScreen", "quizMenuScreen",
                             "finalQuizScreen", "lecture1QuizScreen", "lecture3QuizScreen"})
        QTest::newRow(qPrintable(u"close box of "_s + QString::fromLatin1(name)))
            << QString::fromLatin1(name);
}

void TestShell::programEnds()
{
    QFETCH(QString, how);
    QSignalSpy ending(Application::instance(), &Application::ending);
    if (how == u"exit") {
        QTest::mouseClick(welcomeScreen->exitButton, Qt::LeftButton);
    } else if (how == u"picture") {
        QTest::mouseClick(welcomeScreen->background, Qt::LeftButton, {}, QPoint(700, 100));
    } else {
        const QHash<QString, ScreenWindow*> forms{
            {u"welcomeScreen"_s, welcomeScreen},          {u"aboutScreen"_s, aboutScreen},
            {u"lecturesScreen"_s, lecturesScreen},        {u"quizMenuScreen"_s, quizMenuScreen},
            {u"finalQuizScreen"_s, finalQuizScreen},      {u"lecture1QuizScreen"_s, lecture1QuizScreen},
            {u"lecture3QuizScreen"_s, lecture3QuizScreen}};
        ScreenWindow* form = forms.value(how);
        QVERIFY(form);
        form->show();
        // What the window frame's close box sends.
        QCloseEvent close;
        QApplication::sendEvent(form, &close);
    }
    QCOMPARE(ending.count(), 1);
}

void TestShell::exceptionInHandlerIsReported()
{
    FailingForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (int click = 1; click <= 2; ++click) {
        ModalBoxSeen seen;
        closeNextMessageBox(seen);
        QTest::mouseClick(form.Button, Qt::LeftButton);
        QVERIFY(seen.seen);
        QCOMPARE(seen.text, u"Ошибка чтения."_s);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, 1);
        // The loop went on: the screen is still there and takes the next click.
        QCOMPARE(form.Clicks, click);
        QVERIFY(form.isVisible());
    }
}

void TestShell::errorReportCaption()
{
    // The title follows the running executable's own file name.
    ModalBoxSeen seen;
    closeNextMessageBox(seen, Qt::Key_Escape);
    Application::instance()->reportError(std::make_exception_ptr(std::runtime_error("")));
    QVERIFY(seen.seen);
    QCOMPARE(seen.title, u"tst_shell"_s);
    QCOMPARE(seen.text, QString());
}

void TestShell::bundledFonts()
{
    // The screens look the same on machines without these fonts: the program carries them.
    const QStringList families = registerBundledFonts();
    QCOMPARE(families, (QStringList{u"Liberation Sans"_s, u"Liberation Sans"_s, u"Liberation Serif"_s}));
    QCOMPARE(QFontInfo(welcomeScreen->programLabel->font()).family(), u"Liberation Sans"_s);
    QCOMPARE(QFontInfo(aboutScreen->authorLabel->font()).family(), u"Liberation Serif"_s);
    QVERIFY(QFontInfo(aboutScreen->authorLabel->font()).italic());
}

ZOO_SCREEN_TEST_MAIN(TestShell)
#include "tst_shell.moc"
