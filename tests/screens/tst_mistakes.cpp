#include "quiz/Banks.h"
#include "screens/QuizScreen.h"
#include "screens/ReviewWindow.h"
#include "support/LecturesOnView.h"
#include "support/PageScript.h"
#include "support/Printouts.h"
#include "widgets/Announcer.h"
#include "widgets/AnswerGroup.h"
#include "widgets/Picture.h"
#include "widgets/TextLabel.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <memory>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

const int Lecture1 = LectureCatalogue::positionOf(u"Лекция1.htm"_s);
const int Lecture2 = LectureCatalogue::positionOf(u"Лекция2.htm"_s);

QuizScreen* quiz(ScreenId id)
{
    return navigator().screen<QuizScreen>(id);
}

FlatButton* mistakesButton(ScreenId id)
{
    return control<FlatButton>(id, "mistakesButton");
}

// Answers the quiz on its screen as a student does: a click on each answer (none for -1, which
// only works while nothing was chosen yet), then «Далее».
void answer(ScreenId id, const QList<int>& positions)
{
    auto* answers = control<AnswerGroup>(id, "answers");
    for (int position : positions) {
        if (position >= 0)
            QTest::mouseClick(answers->button(position), Qt::LeftButton);
        QTest::mouseClick(control<FlatButton>(id, "nextButton"), Qt::LeftButton);
    }
}

QTextBrowser* reviewText(ScreenId id)
{
    return quiz(id)->review() ? quiz(id)->review()->findChild<QTextBrowser*>(u"mistakes"_s) : nullptr;
}

// Opens the review of a finished quiz with the mouse, and waits until it is there.
bool openReview(ScreenId id)
{
    QTest::mouseClick(mistakesButton(id), Qt::LeftButton);
    // Its keys work once the display has made it the active window.
    return quiz(id)->review() && QTest::qWaitForWindowExposed(quiz(id)->review()) &&
           waitUntilActive(quiz(id)->review());
}

// Activates the review's n-th link (from 0) from the keyboard: Tab from link to link, Enter.
void activateLink(ScreenId id, int n)
{
    QTextBrowser* text = reviewText(id);
    text->setFocus();
    text->moveCursor(QTextCursor::Start);
    for (int i = 0; i <= n; ++i)
        QTest::keyClick(text, Qt::Key_Tab);
    QTest::keyClick(text, Qt::Key_Return);
}

} // namespace

// The review of mistakes at the end of a test, and the way from a mistake to the passage of the
// course that teaches it, with the real web view on a real display.
class TestMistakes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void buttonOnlyOnceFinished_data();
    void buttonOnlyOnceFinished();
    void fromAMistakeToItsPassageAndBack();
    void perfectRunHasNoMistakes();
    void printsThroughTheLecturesDialog();
    void printOverAFileItMayNotWriteSaysItWasNotSaved_data();
    void printOverAFileItMayNotWriteSaysItWasNotSaved();

private:
    // Where the lectures' view is, as a tab of a browser would say it: the document and the
    // passage at the top of the view, marked as the one a link led to.
    QString marked();
    int passageTop(const QString& id);

    NoticeRecorder m_notices;
    std::unique_ptr<Lectures> m_lectures;
};

void TestMistakes::initTestCase()
{
    // The student's way in: the lectures, where he reads a lecture before the tests.
    QVERIFY(enterLectures(m_lectures));
    QVERIFY(m_lectures->open(Lecture2));
    m_notices.take();
}

void TestMistakes::init()
{
    for (ScreenId id : {ScreenId::FinalQuiz, ScreenId::Lecture1Quiz, ScreenId::Lecture3Quiz})
        quiz(id)->run().start();
}

void TestMistakes::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
}

QString TestMistakes::marked()
{
    QWebEnginePage* page = m_lectures->engine()->page();
    return evaluate(page, u"document.querySelector(':target') ? document.querySelector(':target').id : ''"_s)
        .toString();
}

int TestMistakes::passageTop(const QString& id)
{
    QWebEnginePage* page = m_lectures->engine()->page();
    return evaluate(page, u"Math.round(document.getElementById('%1').getBoundingClientRect().top)"_s.arg(id))
        .toInt();
}

void TestMistakes::buttonOnlyOnceFinished_data()
{
    QTest::addColumn<ScreenId>("id");
    QTest::newRow("final") << ScreenId::FinalQuiz;
    QTest::newRow("lecture 1") << ScreenId::Lecture1Quiz;
    QTest::newRow("lecture 3") << ScreenId::Lecture3Quiz;
}

void TestMistakes::buttonOnlyOnceFinished()
{
    QFETCH(ScreenId, id);
    showOnly(id);
    ScreenWindow* screen = navigator().screen(id);
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    FlatButton* button = mistakesButton(id);
    // While the test runs the screen is as designed: no such button.
    QVERIFY(!button->isVisible());
    QList<int> all(quiz(id)->run().bank().count(), 0);
    answer(id, all.mid(0, all.size() - 1));
    QVERIFY(!button->isVisible());
    answer(id, {0});
    m_notices.take();
    QVERIFY(button->isVisible());
    QCOMPARE(button->caption(), u"Разбор ошибок"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), u"Разбор ошибок"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(button)->role(), QAccessible::Button);
    // In free space of the screen's client area: over no other control.
    QWidget* area = button->parentWidget();
    QVERIFY(area->rect().contains(button->geometry()));
    for (QWidget* other : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == button || !other->isVisible() || qobject_cast<Picture*>(other))
            continue;
        QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
    }
    // Tab reaches it: the next stop after «Далее». (The keys go to the screen once the display has
    // made it the active window again: the last row's review may have held it.)
    QVERIFY(waitUntilActive(screen));
    control<FlatButton>(id, "nextButton")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(screen, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
    // Space opens the review, which fits the display.
    QTest::keyClick(button, Qt::Key_Space);
    ReviewWindow* review = quiz(id)->review();
    QVERIFY(review);
    QVERIFY(QTest::qWaitForWindowExposed(review));
    QCOMPARE(review->windowTitle(), u"Разбор ошибок"_s);
    QVERIFY(review->screen()->availableGeometry().contains(review->frameGeometry()));
    // Escape closes it; a new run has no review until it ends.
    QTest::keyClick(reviewText(id), Qt::Key_Escape);
    QVERIFY(!review->isVisible());
    quiz(id)->run().start();
    QVERIFY(!button->isVisible());
}

void TestMistakes::fromAMistakeToItsPassageAndBack()
{
    const ScreenId id = ScreenId::Lecture1Quiz;
    const QUrl before = m_lectures->shown();
    QCOMPARE(before, documentUrl(Lecture2));
    showOnly(id);
    // Nothing chosen for the first question, then right, right, right, and a wrong last answer.
    answer(id, {-1, 2, 0, 0, 0});
    QCOMPARE(m_notices.take(),
             (QStringList{u"Вы ошиблись"_s, u"Вы ответили правильно"_s, u"Вы ответили правильно"_s,
                          u"Вы ответили правильно"_s, u"Вы ошиблись"_s, u"Вы ответили на все вопросы"_s,
                          u"Ваша оценка: 2"_s}));
    QVERIFY(openReview(id));
    const QString review = reviewText(id)->toPlainText();
    const QString expected[] = {
        u"Тест по лекции 1"_s,
        u"Ошибок: 2 из 5"_s,
        u"Вопрос 1"_s,
        u"Выберите науки, которые входят в раздел общей зоотехнии ?"_s,
        u"Ответ не выбран"_s,
        u"Правильный ответ: разведение или кормление или зоогигиена"_s,
        u"Где об этом сказано: Лекция 1, «Общая зоотехния»"_s,
        u"Вопрос 5"_s,
        u"Ваш ответ: ко всем видам домашних животных"_s,
        u"Правильный ответ: к конкретному виду домашних животных"_s,
        u"Где об этом сказано: Лекция 1, «Частная (специальная) зоотехния»"_s,
    };
    qsizetype from = 0;
    for (const QString& line : expected) {
        const qsizetype at = review.indexOf(line, from);
        QVERIFY2(at >= 0, qPrintable(line + u"\n---\n"_s + review));
        from = at + line.size();
    }
    QCOMPARE(review.count(u"Вопрос "_s), 2);

    // The first link, from the keyboard: the lectures show Лекция 1 with the passage at the top,
    // marked; the tree shows which document it is.
    // A link reached with Tab is said to a student who listens.
    QSignalSpy said(quiz(id)->review()->findChild<Announcer*>(), &Announcer::announced);
    reviewText(id)->moveCursor(QTextCursor::Start);
    QTest::keyClick(reviewText(id), Qt::Key_Tab);
    QCOMPARE(said.count(), 1);
    QCOMPARE(said.first().first().toString(), u"Ссылка: Где об этом сказано: Лекция 1, «Общая зоотехния»"_s);
    QSignalSpy chosen(quiz(id)->review(), &ReviewWindow::placeChosen);
    QVERIFY(m_lectures->load([&] { activateLink(id, 0); }));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{m_lectures->screen});
    QVERIFY(!quiz(id)->review()->isVisible());
    QUrl passage = documentUrl(Lecture1);
    passage.setFragment(u"general"_s);
    QCOMPARE(m_lectures->shown(), passage);
    QVERIFY(waitUntil([&] { return marked() == u"general"_s; }, EventTimeoutMs));
    QVERIFY2(qAbs(passageTop(u"general"_s)) < 40, qPrintable(QString::number(passageTop(u"general"_s))));
    QCOMPARE(m_lectures->tree()->currentItem(), m_lectures->tree()->itemAtPosition(Lecture1));

    // The test keeps its finished state, and its review; the second link leads into the document
    // on view, which scrolls to it without a load.
    m_lectures->click("quizzesButton");
    QTest::mouseClick(control<FlatButton>(ScreenId::QuizMenu, "lecture1QuizButton"), Qt::LeftButton);
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{quiz(id)});
    QCOMPARE(control<TextLabel>(id, "score")->text(), u"60%"_s);
    QVERIFY(openReview(id));
    QCOMPARE(reviewText(id)->toPlainText(), review);
    // The step ends as a load does: a student who listens hears that the document is there.
    QVERIFY(m_lectures->load([&] { activateLink(id, 1); }));
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{m_lectures->screen});
    passage.setFragment(u"special"_s);
    QCOMPARE(m_lectures->shown(), passage);
    QVERIFY(waitUntil([&] { return marked() == u"special"_s; }, EventTimeoutMs));
    QVERIFY(qAbs(passageTop(u"special"_s)) < 40);

    // «Назад» goes back step by step to what was shown before, and the view never says that a
    // document is loading while it only scrolls.
    QVERIFY(m_lectures->load([&] { m_lectures->click("backButton"); }));
    passage.setFragment(u"general"_s);
    QCOMPARE(m_lectures->shown(), passage);
    // The line is not on its way either: its delay is not running once the step has ended, nor
    // once the page has answered after it.
    const auto* loadingLine = m_lectures->view()->findChild<QLabel*>(u"loadingLine"_s);
    const auto* loadingLineDelay = m_lectures->view()->findChild<QTimer*>(u"loadingLineDelay"_s);
    QVERIFY(loadingLineDelay);
    QVERIFY(!loadingLineDelay->isActive());
    QCOMPARE(evaluate(m_lectures->engine()->page(), u"location.hash"_s).toString(), u"#general"_s);
    QVERIFY(!loadingLineDelay->isActive());
    QVERIFY(!loadingLine || !loadingLine->isVisible());
    QVERIFY(m_lectures->load([&] { m_lectures->click("backButton"); }));
    QCOMPARE(m_lectures->shown(), before);
    QCOMPARE(m_notices.take(), QStringList());
}

void TestMistakes::perfectRunHasNoMistakes()
{
    const ScreenId id = ScreenId::Lecture3Quiz;
    showOnly(id);
    answer(id, {0, 2, 2, 0, 1});
    QCOMPARE(m_notices.take().last(), u"Ваша оценка: 5"_s);
    QVERIFY(openReview(id));
    const QString review = reviewText(id)->toPlainText();
    QVERIFY2(review.contains(u"Ошибок нет"_s), qPrintable(review));
    QVERIFY(!review.contains(u"Вопрос"_s));
    QVERIFY(!review.contains(u"Где об этом сказано"_s));
    quiz(id)->review()->close();
}

void TestMistakes::printsThroughTheLecturesDialog()
{
    const ScreenId id = ScreenId::FinalQuiz;
    showOnly(id);
    QList<int> choices(FinalQuizSize, 1);
    answer(id, choices);
    m_notices.take();
    QVERIFY(openReview(id));
    const TemporaryHome home;

    QString title;
    QString target;
    whenShown<QPrintDialog>([&](QPrintDialog* dialog) {
        title = dialog->windowTitle();
        target = chooseToPrintToAFile(dialog);
        dialog->accept();
    });
    QTest::keyClick(reviewText(id), Qt::Key_P, Qt::ControlModifier);
    QStringList notices;
    QVERIFY(waitUntil([&] { return !(notices += m_notices.take()).isEmpty(); }, EventTimeoutMs));
    QCOMPARE(title, u"Печать: Разбор ошибок"_s);
    QCOMPARE(notices, QStringList{u"Документ сохранён в файл\n"_s + target});
    QCOMPARE(QFileInfo(target).absolutePath(), QFileInfo(home.path()).absoluteFilePath());
    // Every one of the forty rows is in it, as on the screen.
    const QString printed = letters(pdfText(target));
    QVERIFY2(printed.contains(
                 letters(u"Ошибок: %1 из 40"_s.arg(reviewText(id)->toPlainText().count(u"Вопрос "_s)))),
             qPrintable(printed.left(400)));
    QVERIFY(printed.contains(letters(u"Где об этом сказано"_s)));
    quiz(id)->review()->close();
}

void TestMistakes::printOverAFileItMayNotWriteSaysItWasNotSaved_data()
{
    // What is already there under the name the print dialog suggests, and why the student is told
    // that nothing was saved.
    QTest::addColumn<QString>("there");
    QTest::addColumn<QString>("why");
    // An earlier printout, protected from writing: it keeps its contents.
    QTest::newRow("a file protected from writing") << u"protected"_s << u"Этот файл защищён от записи"_s;
    // A pipe nobody reads: opened to be written, it would hold the program for good.
    QTest::newRow("a pipe") << u"pipe"_s << u"Это не файл, а особый файл системы"_s;
}

void TestMistakes::printOverAFileItMayNotWriteSaysItWasNotSaved()
{
    QFETCH(QString, there);
    QFETCH(QString, why);
    const ScreenId id = ScreenId::FinalQuiz;
    showOnly(id);
    QList<int> choices(FinalQuizSize, 1);
    answer(id, choices);
    m_notices.take();
    QVERIFY(openReview(id));
    const TemporaryHome home;
    const QString target = QDir(home.path()).filePath(u"Разбор ошибок.pdf"_s);
    const QByteArray old = "%PDF-1.4\n% an earlier printout\n%%EOF\n";
    std::unique_ptr<ProtectedFile> earlier;
    if (there == u"protected") {
        earlier = std::make_unique<ProtectedFile>(target, old);
        if (!earlier->isProtected())
            QSKIP("this file system cannot protect a file from root");
    } else {
        QVERIFY(::mkfifo(QFile::encodeName(target).constData(), 0644) == 0);
    }
    whenShown<QPrintDialog>([&](QPrintDialog* dialog) {
        chooseToPrintToAFile(dialog);
        for (QLineEdit* field : dialog->findChildren<QLineEdit*>(u"filename"_s))
            field->setText(target);
        dialog->accept();
    });
    quiz(id)->review()->activateWindow();
    QVERIFY(waitUntilActive(quiz(id)->review()));
    QTest::keyClick(reviewText(id), Qt::Key_P, Qt::ControlModifier);
    QStringList notices;
    QVERIFY(waitUntil([&] { return !(notices += m_notices.take()).isEmpty(); }, EventTimeoutMs));
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.first().startsWith(u"Документ не удалось сохранить в файл\n%1\n\n%2"_s.arg(target, why)),
             qPrintable(notices.first()));
    if (earlier)
        QCOMPARE(readAll(target), old);
    quiz(id)->review()->close();
}

ZOO_PROGRAM_TEST_MAIN(TestMistakes)
#include "tst_mistakes.moc"
