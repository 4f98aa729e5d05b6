#include "screens/Pictures.h"
#include "screens/PracticeWindow.h"
#include "screens/QuizScreen.h"
#include "screens/ReviewWindow.h"
#include "support/EventLoop.h"
#include "support/ProgramTest.h"
#include "widgets/AnswerGroup.h"
#include "widgets/FlatButton.h"
#include "widgets/LectureTree.h"
#include "widgets/Picture.h"
#include "widgets/TextLabel.h"

#include <QIcon>
#include <QScreen>
#include <QTextBrowser>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(ScreenId)

// Run on displays of several sizes (test_displays.sh): every screen the student opens lies inside
// what the display shows, every control he needs whole and on view.
class TestDisplays : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyScreenInside_data();
    void everyScreenInside();
    void reviewAndPracticeInside();
    void picturesDrawnForTheDisplay();
};

namespace {

// Whether the window, and each of those controls whole, lie inside the display's free area; the
// reason when not.
QString outside(QWidget* window, const QList<QWidget*>& controls)
{
    const QRect available = window->screen()->availableGeometry();
    const auto where = [](const QString& what, const QRect& r) {
        return u"%1 at %2,%3 %4x%5"_s.arg(what).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    if (!available.contains(window->frameGeometry()))
        return where(u"the window"_s, window->frameGeometry());
    for (QWidget* control : controls) {
        const QRect global(control->mapToGlobal(QPoint(0, 0)), control->size());
        if (!available.contains(global) || control->visibleRegion().boundingRect() != control->rect())
            return where(u"«%1»"_s.arg(control->objectName()), global);
    }
    return {};
}

} // namespace

void TestDisplays::initTestCase()
{
    const QScreen* display = QGuiApplication::primaryScreen();
    qInfo("display %dx%d, available %d,%d %dx%d (logical pixels)", display->geometry().width(),
          display->geometry().height(), display->availableGeometry().x(), display->availableGeometry().y(),
          display->availableGeometry().width(), display->availableGeometry().height());
    navigator().show(ScreenId::Welcome, nullptr);
}

void TestDisplays::everyScreenInside_data()
{
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<ScreenId>("from");
    // In the order a student reaches them, each from the screen he comes from.
    QTest::newRow("welcome") << ScreenId::Welcome << ScreenId::Welcome;
    QTest::newRow("about") << ScreenId::About << ScreenId::Welcome;
    QTest::newRow("lectures") << ScreenId::Lectures << ScreenId::Welcome;
    QTest::newRow("quiz menu") << ScreenId::QuizMenu << ScreenId::Lectures;
    QTest::newRow("lecture-1 quiz") << ScreenId::Lecture1Quiz << ScreenId::QuizMenu;
    QTest::newRow("lecture-3 quiz") << ScreenId::Lecture3Quiz << ScreenId::QuizMenu;
    QTest::newRow("final quiz") << ScreenId::FinalQuiz << ScreenId::QuizMenu;
}

void TestDisplays::everyScreenInside()
{
    QFETCH(ScreenId, screen);
    QFETCH(ScreenId, from);
    if (screen != from)
        navigator().show(from, nullptr);
    ScreenWindow* window = navigator().screen(screen);
    // A quiz is checked finished: with «Разбор ошибок» on view beside its other buttons.
    if (auto* quiz = qobject_cast<QuizScreen*>(window)) {
        NoticeRecorder notices;
        quiz->run().start();
        while (!quiz->run().finished())
            quiz->run().answer(0);
    }
    navigator().show(screen, navigator().screen(from));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect available = window->screen()->availableGeometry();
    QVERIFY2(available.contains(window->frameGeometry()),
             qPrintable(u"the window at %1,%2 %3x%4"_s.arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())));

    // Wherever the quiz menu lands, its black letters stay see-through.
    if (screen == ScreenId::QuizMenu)
        QTRY_VERIFY_WITH_TIMEOUT(!window->mask().isEmpty() && window->mask() != QRegion(window->rect()),
                                 EventTimeoutMs);

    QList<QWidget*> controls;
    for (FlatButton* button : window->findChildren<FlatButton*>())
        controls << button;
    for (QWidget* other : {static_cast<QWidget*>(window->findChild<AnswerGroup*>()),
                           static_cast<QWidget*>(window->findChild<TextLabel*>(u"score"_s)),
                           static_cast<QWidget*>(window->findChild<LectureTree*>())})
        if (other)
            controls << other;
    QVERIFY(!controls.isEmpty());
    QString fault = outside(window, controls);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // While a quiz runs, «Вопрос N из M» too.
    if (auto* quiz = qobject_cast<QuizScreen*>(window)) {
        quiz->run().start();
        auto* progress = quiz->findChild<TextLabel*>(u"progress"_s);
        QVERIFY(progress->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT((fault = outside(window, {progress})).isEmpty(), EventTimeoutMs);
    }
}

// A finished quiz's review of mistakes and the practice of them, each a window of its own over
// the quiz, with the practice's verdict and link on view.
void TestDisplays::reviewAndPracticeInside()
{
    auto* quiz = navigator().screen<QuizScreen>(ScreenId::Lecture1Quiz);
    {
        NoticeRecorder notices;
        quiz->run().start();
        while (!quiz->run().finished())
            quiz->run().answer(3);
    }
    navigator().show(ScreenId::Lecture1Quiz, navigator().screen(ScreenId::QuizMenu));
    QVERIFY(QTest::qWaitForWindowExposed(quiz));
    quiz->findChild<FlatButton*>(u"mistakesButton"_s)->click();
    ReviewWindow* review = quiz->review();
    QVERIFY(review && QTest::qWaitForWindowExposed(review));
    QList<QWidget*> reviewControls{review->findChild<QTextBrowser*>(u"mistakes"_s)};
    for (FlatButton* button : review->findChildren<FlatButton*>())
        reviewControls << button;
    QString fault = outside(review, reviewControls);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    review->findChild<FlatButton*>(u"practiceButton"_s)->click();
    PracticeWindow* practice = quiz->practice();
    QVERIFY(practice && QTest::qWaitForWindowExposed(practice));
    auto* next = practice->findChild<FlatButton*>(u"nextButton"_s);
    // Nothing chosen: a miss, with the right answer and the link.
    next->click();
    QList<QWidget*> practiceControls{practice->findChild<AnswerGroup*>(), practice->findChild<TextLabel*>(),
                                     practice->findChild<QTextBrowser*>(u"verdict"_s)};
    for (FlatButton* button : practice->findChildren<FlatButton*>())
        practiceControls << button;
    for (QWidget* control : std::as_const(practiceControls))
        QVERIFY2(control && control->isVisible(), qPrintable(control ? control->objectName() : QString()));
    QTRY_VERIFY_WITH_TIMEOUT((fault = outside(practice, practiceControls)).isEmpty(), EventTimeoutMs);
    // The answers, whole.
    for (QRadioButton* answer : practice->findChildren<QRadioButton*>())
        QVERIFY(practice->rect().contains(QRect(answer->mapTo(practice, QPoint(0, 0)), answer->size())));
    practice->close();
    review->close();
}

// On a scaled display the hands and the icon come from the drawings made twice as fine, not from
// the plain ones blown up; on a plain display nothing changes.
void TestDisplays::picturesDrawnForTheDisplay()
{
    const bool scaled = qApp->devicePixelRatio() > 1.0;
    const QPixmap hand = loadPicture(Pictures::HandLeft);
    QCOMPARE(hand.deviceIndependentSize().toSize(), QSize(32, 16));
    QCOMPARE(hand.devicePixelRatio(), scaled ? 2.0 : 1.0);
    QCOMPARE(hand.toImage().convertToFormat(QImage::Format_RGB32),
             QImage(scaled ? u":/pictures/hand_left@2x.bmp"_s : Pictures::HandLeft)
                 .convertToFormat(QImage::Format_RGB32));
    if (scaled) {
        const QImage icon = qApp->windowIcon().pixmap(QSize(32, 32), 2.0).toImage();
        QCOMPARE(icon.convertToFormat(QImage::Format_ARGB32),
                 QImage(u":/pictures/icon@2x.png"_s).convertToFormat(QImage::Format_ARGB32));
    }
}

ZOO_PROGRAM_TEST_MAIN(TestDisplays)
#include "tst_displays.moc"
