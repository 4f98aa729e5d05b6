#include "quiz/Banks.h"
#include "screens/QuizMenuScreen.h"
#include "screens/QuizScreen.h"
#include "support/DesignedWays.h"
#include "support/EventLoop.h"
#include "support/ProgramTest.h"
#include "widgets/AnswerGroup.h"
#include "widgets/FlatButton.h"
#include "widgets/TextLabel.h"

#include <QAccessible>
#include <QScrollBar>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

const QList<ScreenId> Quizzes{ScreenId::FinalQuiz, ScreenId::Lecture1Quiz, ScreenId::Lecture3Quiz};

QuizScreen* quiz(ScreenId id)
{
    return navigator().screen<QuizScreen>(id);
}

AnswerGroup* answers(ScreenId id)
{
    return control<AnswerGroup>(id, "answers");
}

TextLabel* score(ScreenId id)
{
    return control<TextLabel>(id, "score");
}

void click(ScreenId id, const char* button)
{
    QTest::mouseClick(control<FlatButton>(id, button), Qt::LeftButton);
}

void choose(ScreenId id, int position)
{
    if (position >= 0)
        QTest::mouseClick(answers(id)->button(position), Qt::LeftButton);
}

} // namespace

// The quiz screens and the quiz menu, driven with real clicks.
class TestQuizScreens : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void designedLook();
    void selectionStaysForTheNextQuestion();
    void leaveAfterTwoAnswersAndComeBack();
    void finishedQuizKeepsItsScore();
    void whereTheStudentIs_data();
    void whereTheStudentIs();
    void navigation_data();
    void navigation();
    void everyWayOnIsInTheTable();
    void stopEndsTheProgram_data();
    void stopEndsTheProgram();
    void menuLetsClicksThroughItsBlackPixels();

private:
    NoticeRecorder m_notices;
};

void TestQuizScreens::init()
{
    // Every test starts from the quizzes as the program starts them, whatever ran before.
    for (ScreenId id : Quizzes)
        quiz(id)->run().start();
    showOnly(ScreenId::QuizMenu);
    m_notices.take();
}

void TestQuizScreens::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
}

void TestQuizScreens::designedLook()
{
    QCOMPARE(answers(ScreenId::FinalQuiz)->geometry(), QRect(24, 24, 697, 273));
    QCOMPARE(answers(ScreenId::Lecture1Quiz)->geometry(), QRect(40, 32, 529, 273));
    QCOMPARE(answers(ScreenId::Lecture3Quiz)->geometry(), QRect(88, 40, 513, 257));
    // The lecture quizzes' picture reaches beyond the client area: both show scroll bars.
    for (ScreenId id : {ScreenId::Lecture1Quiz, ScreenId::Lecture3Quiz}) {
        showOnly(id);
        ScreenWindow* screen = navigator().screen(id);
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        QTRY_VERIFY_WITH_TIMEOUT(screen->horizontalScrollBar()->isVisible(), EventTimeoutMs);
        QVERIFY(screen->verticalScrollBar()->isVisible());
    }
    showOnly(ScreenId::FinalQuiz);
    ScreenWindow* final = navigator().screen(ScreenId::FinalQuiz);
    QVERIFY(QTest::qWaitForWindowExposed(final));
    QVERIFY(!final->horizontalScrollBar()->isVisible());
    // An empty score label is one space wide and one line high.
    TextLabel* label = score(ScreenId::FinalQuiz);
    QCOMPARE(label->size(),
             QSize(label->fontMetrics().horizontalAdvance(u' '), label->fontMetrics().height()));
}

void TestQuizScreens::selectionStaysForTheNextQuestion()
{
    const ScreenId final = ScreenId::FinalQuiz;
    showOnly(final);
    QCOMPARE(answers(final)->currentIndex(), -1);
    choose(final, 1);
    click(final, "nextButton");
    QCOMPARE(m_notices.take(), QStringList{u"Вы ошиблись"_s});
    QCOMPARE(answers(final)->caption(), FinalQuizBank.question(1));
    QCOMPARE(answers(final)->currentIndex(), 1);
    // Pressing on: the kept choice is judged for the next question, which it answers wrongly too.
    click(final, "nextButton");
    QCOMPARE(m_notices.take(), QStringList{u"Вы ошиблись"_s});
    QCOMPARE(quiz(final)->run().questionIndex(), 2);
}

void TestQuizScreens::leaveAfterTwoAnswersAndComeBack()
{
    const ScreenId lecture1 = ScreenId::Lecture1Quiz;
    click(ScreenId::QuizMenu, "lecture1QuizButton");
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{quiz(lecture1)});
    click(lecture1, "nextButton"); // nothing chosen: wrong
    choose(lecture1, 2);
    click(lecture1, "nextButton"); // right
    QCOMPARE(m_notices.take(), (QStringList{u"Вы ошиблись"_s, u"Вы ответили правильно"_s}));

    click(lecture1, "returnButton");
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{navigator().screen(ScreenId::Lectures)});
    click(ScreenId::Lectures, "quizzesButton");
    click(ScreenId::QuizMenu, "lecture1QuizButton");
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{quiz(lecture1)});
    QCOMPARE(answers(lecture1)->caption(), Lecture1QuizBank.question(2));
    QCOMPARE(score(lecture1)->text(), QString());
    QCOMPARE(quiz(lecture1)->run().rightAnswers(), 1);
}

void TestQuizScreens::finishedQuizKeepsItsScore()
{
    const ScreenId lecture3 = ScreenId::Lecture3Quiz;
    showOnly(lecture3);
    // Four right, one wrong: the horse's ears.
    for (int position : {0, 0, 2, 0, 1}) {
        choose(lecture3, position);
        click(lecture3, "nextButton");
    }
    QCOMPARE(m_notices.take(),
             (QStringList{u"Вы ответили правильно"_s, u"Вы ошиблись"_s, u"Вы ответили правильно"_s,
                          u"Вы ответили правильно"_s, u"Вы ответили правильно"_s,
                          u"Вы ответили на все вопросы"_s, u"Ваша оценка: 3"_s}));
    QCOMPARE(score(lecture3)->text(), u"80%"_s);
    // The label fits its new text when its screen's layout request comes.
    QTRY_VERIFY_WITH_TIMEOUT(
        score(lecture3)->width() > score(lecture3)->fontMetrics().horizontalAdvance(u' '), EventTimeoutMs);

    // «Далее» once more only says so again.
    click(lecture3, "nextButton");
    QCOMPARE(m_notices.take(), QStringList{u"Вы ответили на все вопросы"_s});

    click(lecture3, "returnButton");
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{navigator().mainScreen()});
    showOnly(ScreenId::QuizMenu);
    click(ScreenId::QuizMenu, "lecture3QuizButton");
    QCOMPARE(score(lecture3)->text(), u"80%"_s);
    QCOMPARE(answers(lecture3)->caption(), Lecture3QuizBank.question(4));
}

void TestQuizScreens::whereTheStudentIs_data()
{
    QTest::addColumn<ScreenId>("id");
    QTest::newRow("final") << ScreenId::FinalQuiz;
    QTest::newRow("lecture 1") << ScreenId::Lecture1Quiz;
    QTest::newRow("lecture 3") << ScreenId::Lecture3Quiz;
}

// «Вопрос N из M» on the screen, in free space in the score's look, and before the question in the
// name a screen reader hears, until the score takes over.
void TestQuizScreens::whereTheStudentIs()
{
    QFETCH(ScreenId, id);
    showOnly(id);
    QVERIFY(QTest::qWaitForWindowExposed(navigator().screen(id)));
    const int count = quiz(id)->run().bank().count();
    auto* progress = control<TextLabel>(id, "progress");
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(answers(id));
    for (int number = 1; number <= count; ++number) {
        const QString expected = u"Вопрос %1 из %2"_s.arg(number).arg(count);
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->text(), expected);
        QCOMPARE(group->text(QAccessible::Name), expected + u". "_s + answers(id)->caption());
        if (number == count) {
            // Whole, in the client area, over no other control but the picture behind.
            QTRY_COMPARE_WITH_TIMEOUT(progress->width(), progress->fontMetrics().horizontalAdvance(expected),
                                      EventTimeoutMs);
            QWidget* area = progress->parentWidget();
            QVERIFY(area->rect().contains(progress->geometry()));
            for (QWidget* other : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other == progress || other->objectName() == u"background"_s ||
                    other->objectName() == u"announcer"_s)
                    continue;
                QVERIFY2(!other->geometry().intersects(progress->geometry()),
                         qPrintable(other->objectName()));
            }
            QCOMPARE(progress->palette().color(QPalette::Window),
                     score(id)->palette().color(QPalette::Window));
            QVERIFY(progress->autoFillBackground());
        }
        click(id, "nextButton");
    }
    // After the last answer the screen is as it was before: the score, and no count.
    QVERIFY(!progress->isVisible());
    QCOMPARE(group->text(QAccessible::Name), answers(id)->caption());
    QVERIFY(!score(id)->text().isEmpty());
    m_notices.take();
}

void TestQuizScreens::navigation_data()
{
    QTest::addColumn<ScreenId>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<ScreenId>("to");
    // Every button of every screen that leads to another one, as the design draws them. A link of
    // a review of mistakes carries a passage with it: tst_mistakes follows those.
    for (const DesignedWay& way : DesignedWays)
        QTest::addRow("%s: %s", screenName(way.from), way.button)
            << way.from << QString::fromLatin1(way.button) << QString::fromUtf16(way.caption) << way.to;
}

void TestQuizScreens::navigation()
{
    QFETCH(ScreenId, from);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(ScreenId, to);
    showOnly(from);
    QCOMPARE(control<FlatButton>(from, qPrintable(button))->caption(), caption);
    QSignalSpy chosen(navigator().screen<Screen>(from), &Screen::wayChosen);
    click(from, qPrintable(button));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{navigator().screen(to)});
    QCOMPARE(m_notices.take(), QStringList());
}

// No button leads anywhere the design does not say: every button of every screen, clicked, either
// leads where its row says or nowhere.
void TestQuizScreens::everyWayOnIsInTheTable()
{
    const ScreenId screens[] = {ScreenId::Welcome,     ScreenId::About,     ScreenId::Lectures,
                                ScreenId::QuizMenu,    ScreenId::FinalQuiz, ScreenId::Lecture1Quiz,
                                ScreenId::Lecture3Quiz};
    for (ScreenId id : screens) {
        auto* screen = navigator().screen<Screen>(id);
        QVERIFY(screen);
        QSignalSpy chosen(screen, &Screen::wayChosen);
        for (FlatButton* button : screen->findChildren<FlatButton*>()) {
            const QString name = button->objectName();
            // «Выход» and «Закончить тестирование» end the program (tst_startup and
            // stopEndsTheProgram click them).
            if (name == u"exitButton"_s || name == u"stopButton"_s)
                continue;
            // A button that is not on view now («Разбор ошибок» before the end) cannot be clicked.
            if (!button->isVisibleTo(screen))
                continue;
            showOnly(id);
            chosen.clear();
            QTest::mouseClick(button, Qt::LeftButton);
            const auto way =
                std::find_if(std::begin(DesignedWays), std::end(DesignedWays), [&](const DesignedWay& row) {
                    return row.from == id && QString::fromLatin1(row.button) == name;
                });
            const QString where = QString::fromLatin1(screenName(id)) + u": "_s + name;
            if (way == std::end(DesignedWays)) {
                QVERIFY2(chosen.isEmpty(), qPrintable(where));
                QVERIFY2(visibleScreens() == QList<ScreenWindow*>{navigator().screen(id)}, qPrintable(where));
            } else {
                QVERIFY2(chosen.count() == 1, qPrintable(where));
                QVERIFY2(visibleScreens() == QList<ScreenWindow*>{navigator().screen(way->to)},
                         qPrintable(where));
            }
        }
    }
    m_notices.take();
}

void TestQuizScreens::stopEndsTheProgram_data()
{
    QTest::addColumn<ScreenId>("quiz");
    QTest::newRow("final") << ScreenId::FinalQuiz;
    QTest::newRow("lecture 1") << ScreenId::Lecture1Quiz;
    QTest::newRow("lecture 3") << ScreenId::Lecture3Quiz;
}

void TestQuizScreens::stopEndsTheProgram()
{
    QFETCH(ScreenId, quiz);
    showOnly(quiz);
    QSignalSpy ending(&program(), &Application::ending);
    auto* stop = control<FlatButton>(quiz, "stopButton");
    QCOMPARE(stop->caption(), u"Закончить тестирование"_s);
    QTest::mouseClick(stop, Qt::LeftButton);
    QCOMPARE(ending.count(), 1);
    QCOMPARE(m_notices.take(), QStringList());
}

void TestQuizScreens::menuLetsClicksThroughItsBlackPixels()
{
    auto* menu = navigator().screen<QuizMenuScreen>(ScreenId::QuizMenu);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    menu->updateTransparency();
    const QRegion mask = menu->mask();
    QVERIFY(!mask.isEmpty());
    // The picture is kept; the black letters of a caption are not.
    QVERIFY(mask.contains(QPoint(600, 300)));
    auto* button = control<FlatButton>(ScreenId::QuizMenu, "finalQuizButton");
    const QImage caption = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int black = 0;
    for (int y = 0; y < caption.height(); ++y)
        for (int x = 0; x < caption.width(); ++x)
            if (caption.pixel(x, y) == qRgb(0, 0, 0)) {
                ++black;
                QVERIFY(!mask.contains(button->mapTo(menu, QPoint(x, y))));
            }
    QVERIFY(black > 0);
}

ZOO_PROGRAM_TEST_MAIN(TestQuizScreens)
#include "tst_quizscreens.moc"
