#include "screens/QuizScreen.h"
#include "support/DesignedWays.h"
#include "support/EventLoop.h"
#include "support/ProgramTest.h"
#include "widgets/AnswerGroup.h"
#include "widgets/FlatButton.h"
#include "widgets/LectureTree.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

const QList<ScreenId> Quizzes{ScreenId::FinalQuiz, ScreenId::Lecture1Quiz, ScreenId::Lecture3Quiz};

// A key as the keyboard gives it: to whatever has the focus in the active window.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target =
        QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QVERIFY2(target, "nothing takes the keys");
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

// The control that has the focus, by its role; inside the document, the document.
QString focusedName()
{
    QWidget* focused = QApplication::focusWidget();
    for (QWidget* w = focused; w; w = w->parentWidget())
        if (w->objectName() == u"webView")
            return w->objectName();
    return focused ? focused->objectName() : u"(nothing)"_s;
}

ScreenWindow* onView()
{
    const QList<ScreenWindow*> visible = visibleScreens();
    return visible.size() == 1 ? visible.first() : nullptr;
}

// Opens a screen as the keyboard does: its first control takes the focus.
void openByKeyboard(ScreenId id)
{
    showOnly(id);
    ScreenWindow* screen = navigator().screen(id);
    QVERIFY(QTest::qWaitForWindowActive(screen));
    screen->focusFirstControl();
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == screen->firstControl(), EventTimeoutMs);
}

// Presses Tab until the focus is on that control.
void tabTo(const QString& name)
{
    for (int i = 0; i < 10 && focusedName() != name; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(focusedName(), name);
}

AnswerGroup* answers(ScreenId id)
{
    return control<AnswerGroup>(id, "answers");
}

} // namespace

Q_DECLARE_METATYPE(ScreenId)

// The whole program from the keyboard: where Tab goes on each screen, what each key does.
class TestKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tabOrder_data();
    void tabOrder();
    void keys_data();
    void keys();
    void answersLikeARadioGroup();
    void digitsChooseFromAnywhereOnTheQuiz();
    void focusFrameOnlyForTheKeyboard_data();
    void focusFrameOnlyForTheKeyboard();

private:
    NoticeRecorder m_notices;
};

void TestKeyboard::init()
{

    for (ScreenId id : Quizzes)
        navigator().screen<QuizScreen>(id)->run().start();
    m_notices.take();
}

void TestKeyboard::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
}

void TestKeyboard::tabOrder_data()
{
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("welcome") << ScreenId::Welcome
                             << QStringList{u"aboutButton"_s, u"startButton"_s, u"exitButton"_s};
    QTest::newRow("about") << ScreenId::About << QStringList{u"returnButton"_s};
    QTest::newRow("lectures") << ScreenId::Lectures
                              << QStringList{u"lectureTree"_s, u"returnButton"_s, u"backButton"_s,
                                             u"forwardButton"_s, u"quizzesButton"_s};
    QTest::newRow("quiz menu") << ScreenId::QuizMenu
                               << QStringList{u"lecture1QuizButton"_s, u"lecture3QuizButton"_s,
                                              u"finalQuizButton"_s, u"lecturesButton"_s, u"welcomeButton"_s};
    QTest::newRow("final quiz") << ScreenId::FinalQuiz
                                << QStringList{u"answer1"_s,      u"nextButton"_s, u"reviewButton"_s,
                                               u"returnButton"_s, u"backButton"_s, u"stopButton"_s};
    for (ScreenId id : {ScreenId::Lecture1Quiz, ScreenId::Lecture3Quiz})
        QTest::newRow(id == ScreenId::Lecture1Quiz ? "lecture-1 quiz" : "lecture-3 quiz")
            << id
            << QStringList{u"answer1"_s, u"nextButton"_s, u"reviewButton"_s, u"returnButton"_s,
                           u"stopButton"_s};
}

// Tab goes through every control once, in reading order, and round again; Shift+Tab goes back.
void TestKeyboard::tabOrder()
{
    QFETCH(ScreenId, screen);
    QFETCH(QStringList, order);
    openByKeyboard(screen);
    QStringList forward{focusedName()};
    for (int i = 0; i < order.size(); ++i) {
        press(Qt::Key_Tab);
        forward << focusedName();
    }
    QCOMPARE(forward, order + QStringList{order.first()});
    QStringList backward{focusedName()};
    for (int i = 0; i < order.size(); ++i) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        backward.prepend(focusedName());
    }
    QCOMPARE(backward, order + QStringList{order.first()});
}

void TestKeyboard::keys_data()
{
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<ScreenId>("opens");
    QTest::addColumn<QString>("focused");
    // The control that takes the focus on a screen opened from the keyboard: its first one.
    const auto firstControl = [](ScreenId id) {
        switch (id) {
        case ScreenId::Welcome:
            return u"aboutButton"_s;
        case ScreenId::About:
            return u"returnButton"_s;
        case ScreenId::Lectures:
            return u"lectureTree"_s;
        case ScreenId::QuizMenu:
            return u"lecture1QuizButton"_s;
        default:
            return u"answer1"_s;
        }
    };
    // Every way on the design draws, with the keys that press a button in turn. (A link of a
    // review of mistakes is followed from the keyboard in tst_mistakes.)
    const std::pair<int, const char*> keys[] = {
        {Qt::Key_Return, "Enter"}, {Qt::Key_Space, "Space"}, {Qt::Key_Enter, "keypad Enter"}};
    int row = 0;
    for (const DesignedWay& way : DesignedWays) {
        const auto& [key, keyName] = keys[row++ % std::size(keys)];
        QTest::addRow("%s: %s on %s", screenName(way.from), keyName, way.button)
            << way.from << QString::fromLatin1(way.button) << key << way.to << firstControl(way.to);
    }
}

// A key on a control does what a click does, and the screen it opens gives its first control the
// focus, with a focus frame.
void TestKeyboard::keys()
{
    QFETCH(ScreenId, screen);
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(ScreenId, opens);
    QFETCH(QString, focused);
    openByKeyboard(screen);
    tabTo(control);
    press(key);
    QTRY_COMPARE_WITH_TIMEOUT(onView(), navigator().screen(opens), EventTimeoutMs);
    QVERIFY(QTest::qWaitForWindowActive(navigator().screen(opens)));
    QTRY_COMPARE_WITH_TIMEOUT(focusedName(), focused, EventTimeoutMs);
    if (auto* button = qobject_cast<FlatButton*>(QApplication::focusWidget()))
        QVERIFY(button->showsFocusFrame());
}

void TestKeyboard::answersLikeARadioGroup()
{
    const ScreenId quiz = ScreenId::Lecture1Quiz;
    AnswerGroup* group = answers(quiz);
    openByKeyboard(quiz);
    QCOMPARE(focusedName(), u"answer1"_s);
    QCOMPARE(group->currentIndex(), -1);
    press(Qt::Key_2);
    QCOMPARE(group->currentIndex(), 1);
    QCOMPARE(focusedName(), u"answer2"_s);
    // The arrows move the choice, around the group.
    const std::pair<int, int> moves[] = {{Qt::Key_Down, 2}, {Qt::Key_Right, 3}, {Qt::Key_Down, 0},
                                         {Qt::Key_Up, 3},   {Qt::Key_Left, 2},  {Qt::Key_Right, 3}};
    for (const auto& [key, chosen] : moves) {
        press(key);
        QCOMPARE(group->currentIndex(), chosen);
        QCOMPARE(focusedName(), u"answer%1"_s.arg(chosen + 1));
    }
    // The group is one stop: Tab leaves it for «Далее», Shift+Tab comes back to the choice.
    press(Qt::Key_Tab);
    QCOMPARE(focusedName(), u"nextButton"_s);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedName(), u"answer4"_s);
    // Enter takes the answer, as «Далее» does.
    const QString first = group->caption();
    press(Qt::Key_Return);
    QCOMPARE(m_notices.take(), QStringList{u"Вы ошиблись"_s});
    QVERIFY(group->caption() != first);
    QCOMPARE(navigator().screen<QuizScreen>(quiz)->run().questionIndex(), 1);
}

void TestKeyboard::digitsChooseFromAnywhereOnTheQuiz()
{
    const ScreenId quiz = ScreenId::FinalQuiz;
    openByKeyboard(quiz);
    tabTo(u"nextButton"_s);
    press(Qt::Key_1);
    QCOMPARE(answers(quiz)->currentIndex(), 0);
    // The focus stays on «Далее»: one more key answers.
    QCOMPARE(focusedName(), u"nextButton"_s);
    press(Qt::Key_Return);
    QCOMPARE(m_notices.take(), QStringList{u"Вы ответили правильно"_s});
}

void TestKeyboard::focusFrameOnlyForTheKeyboard_data()
{
    QTest::addColumn<ScreenId>("screen");
    QTest::newRow("welcome") << ScreenId::Welcome;
    QTest::newRow("about") << ScreenId::About;
    QTest::newRow("quiz menu") << ScreenId::QuizMenu;
    QTest::newRow("final quiz") << ScreenId::FinalQuiz;
    QTest::newRow("lecture-1 quiz") << ScreenId::Lecture1Quiz;
}

// With the mouse a screen looks exactly as it does with no focus at all; once the student tabs,
// the focus shows.
void TestKeyboard::focusFrameOnlyForTheKeyboard()
{
    QFETCH(ScreenId, screen);
    ScreenWindow* window = navigator().screen(screen);
    showOnly(screen);
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->setAttribute(Qt::WA_KeyboardFocusChange, false);
    QWidget* first = window->firstControl();
    first->setFocus(Qt::ActiveWindowFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(first->hasFocus(), EventTimeoutMs);
    const QImage withMouse = window->grab().toImage();
    first->clearFocus();
    QCOMPARE(window->grab().toImage(), withMouse);
    window->focusFirstControl();
    QTRY_VERIFY_WITH_TIMEOUT(first->hasFocus(), EventTimeoutMs);
    QVERIFY(window->grab().toImage() != withMouse);
    // A mouse press hands over to the mouse: the frame goes.
    QTest::mousePress(first, Qt::RightButton, {}, QPoint(1, 1));
    QTest::mouseRelease(first, Qt::RightButton, {}, QPoint(1, 1));
    QVERIFY(!window->testAttribute(Qt::WA_KeyboardFocusChange));
    QCOMPARE(window->grab().toImage(), withMouse);
}

ZOO_PROGRAM_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
