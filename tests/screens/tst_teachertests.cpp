// A course whose teacher wrote his own tests: the program made with a course folder of its own,
// whose "Тесты" holds a lecture-1 test of three questions and a final test with a fault. The
// teacher's test runs on the real screens to its grade and its review, with the real web view for
// its link; the faulty one says what is wrong where, and the rest of the program works as always.

#include "quiz/Banks.h"
#include "screens/PracticeWindow.h"
#include "screens/QuizScreen.h"
#include "screens/ReviewWindow.h"
#include "support/LecturesOnView.h"
#include "widgets/AnswerGroup.h"
#include "widgets/TextLabel.h"

#include <QAccessible>
#include <QDir>
#include <QTemporaryDir>
#include <QTextBrowser>

using namespace Qt::StringLiterals;

namespace {

const QByteArray Lecture1Test = R"(// Тест по лекции 1, как его написал преподаватель.
$CATEGORY: Лекция 1

// Где об этом сказано: Лекция2.htm#pig-centre
::1::Где одомашнили свинью?
{
	=Индия, Китай
	~Северная Америка
	~Африка
	~Австралия
	~Передняя Азия # Там одомашнили коз и овец.
}

// Где об этом сказано: Лекция1.htm#general
::2::Какие науки входят в общую зоотехнию? {=Разведение ~Свиноводство ~%100%Кормление}

::3::Кто предок коровы? {=тур ~зубр ~як}
)";

const QByteArray FinalTest = "::1::Кто предок овцы? {=муфлон ~тур}\n\n::2::Собака — потомок волка? {TRUE}\n";

// The course folder the program is made with: the course's own documents, and its tests.
QString courseFolder()
{
    static QTemporaryDir dir;
    return dir.filePath(u"Заготовки"_s);
}

bool prepareCourse()
{
    const QString folder = courseFolder();
    if (!QDir().mkpath(folder + u"/Тесты"_s))
        return false;
    const QDir documents(documentFolder());
    for (const QString& file : documents.entryList({u"*.htm"_s}, QDir::Files))
        if (!QFile::copy(documents.filePath(file), folder + u'/' + file))
            return false;
    const std::pair<QString, QByteArray> tests[] = {{u"Тестовые задания по лекции 1.gift"_s, Lecture1Test},
                                                    {u"Итоговый тест.gift"_s, FinalTest}};
    for (const auto& [name, text] : tests) {
        QFile file(folder + u"/Тесты/"_s + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return false;
    }
    return true;
}

QuizScreen* quiz(ScreenId id)
{
    return navigator().screen<QuizScreen>(id);
}

AnswerGroup* answers(ScreenId id)
{
    return control<AnswerGroup>(id, "answers");
}

void answer(ScreenId id, const QList<int>& positions)
{
    for (int position : positions) {
        QTest::mouseClick(answers(id)->button(position), Qt::LeftButton);
        QTest::mouseClick(control<FlatButton>(id, "nextButton"), Qt::LeftButton);
    }
}

} // namespace

class TestTeacherTests : public QObject
{
    Q_OBJECT
private slots:
    void teachersTestToItsGradeAndReview();
    void faultyFileIsNamedAndTheRestWorks();

private:
    NoticeRecorder m_notices;
};

void TestTeacherTests::teachersTestToItsGradeAndReview()
{
    const ScreenId id = ScreenId::Lecture1Quiz;
    showOnly(ScreenId::QuizMenu);
    QTest::mouseClick(control<FlatButton>(ScreenId::QuizMenu, "lecture1QuizButton"), Qt::LeftButton);
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{quiz(id)});
    QVERIFY(QTest::qWaitForWindowExposed(quiz(id)));

    // Five answers, each a stop of the digits and a radio button a reader names.
    AnswerGroup* group = answers(id);
    QCOMPARE(group->caption(), u"Где одомашнили свинью?"_s);
    QCOMPARE(group->items(), (QStringList{u"Индия, Китай"_s, u"Северная Америка"_s, u"Африка"_s,
                                          u"Австралия"_s, u"Передняя Азия"_s}));
    for (int i = 0; i < 5; ++i) {
        QVERIFY(group->button(i)->isVisible());
        QVERIFY(group->rect().contains(group->button(i)->geometry()));
    }
    QTest::keyClick(quiz(id), Qt::Key_5);
    QCOMPARE(group->currentIndex(), 4);
    QCOMPARE(QAccessible::queryAccessibleInterface(group)->text(QAccessible::Name),
             u"Вопрос 1 из 3. Где одомашнили свинью?"_s);
    QCOMPARE(control<TextLabel>(id, "progress")->text(), u"Вопрос 1 из 3"_s);

    // Wrong with the teacher's word to it; then the further right answer; then the keyed one.
    QTest::mouseClick(control<FlatButton>(id, "nextButton"), Qt::LeftButton);
    QCOMPARE(group->caption(), u"Какие науки входят в общую зоотехнию?"_s);
    QCOMPARE(group->items().size(), 3);
    answer(id, {2, 0});
    QCOMPARE(m_notices.take(),
             (QStringList{u"Вы ошиблись\n\nТам одомашнили коз и овец."_s, u"Вы ответили правильно"_s,
                          u"Вы ответили правильно"_s, u"Вы ответили на все вопросы"_s, u"Ваша оценка: 2"_s}));
    QCOMPARE(control<TextLabel>(id, "score")->text(), u"66%"_s);

    // The review: the one mistake, the right answer, and the passage the teacher named, found in
    // the course's document under its heading.
    auto* mistakesButton = control<FlatButton>(id, "mistakesButton");
    QVERIFY(mistakesButton->isVisible());
    QTest::mouseClick(mistakesButton, Qt::LeftButton);
    ReviewWindow* review = quiz(id)->review();
    QVERIFY(review && QTest::qWaitForWindowExposed(review));
    auto* text = review->findChild<QTextBrowser*>(u"mistakes"_s);
    const QString shown = text->toPlainText();
    for (const QString& line :
         {u"Ошибок: 1 из 3"_s, u"Вопрос 1"_s, u"Ваш ответ: Передняя Азия"_s,
          u"Правильный ответ: Индия, Китай"_s, u"Пояснение: Там одомашнили коз и овец."_s,
          u"Где об этом сказано: Лекция 2, «Центры одомашнивания»"_s})
        QVERIFY2(shown.contains(line), qPrintable(line + u"\n---\n"_s + shown));
    QCOMPARE(shown.count(u"Вопрос "_s), 1);

    // The practice of the mistake asks the teacher's question again, all five answers, with the
    // teacher's word after a miss; answered right, the round ends.
    auto* practiceButton = review->findChild<FlatButton*>(u"practiceButton"_s);
    QVERIFY(practiceButton && practiceButton->isVisible());
    QTest::mouseClick(practiceButton, Qt::LeftButton);
    PracticeWindow* practice = quiz(id)->practice();
    QVERIFY(practice && QTest::qWaitForWindowExposed(practice) && waitUntilActive(practice));
    auto* practised = practice->findChild<AnswerGroup*>(u"answers"_s);
    QCOMPARE(practised->caption(), u"Где одомашнили свинью?"_s);
    QCOMPARE(practised->items().size(), 5);
    auto* practiceNext = practice->findChild<FlatButton*>(u"nextButton"_s);
    QTest::keyClick(practice, Qt::Key_5);
    QTest::mouseClick(practiceNext, Qt::LeftButton);
    auto* verdict = practice->findChild<QTextBrowser*>(u"verdict"_s);
    const QString said = verdict->toPlainText();
    QVERIFY2(said.startsWith(u"Вы ошиблись"_s) && said.contains(u"Там одомашнили коз и овец."_s) &&
                 said.contains(u"Правильный ответ: Индия, Китай"_s),
             qPrintable(said));
    QTest::mouseClick(practiceNext, Qt::LeftButton);
    QTest::keyClick(practice, Qt::Key_1);
    QTest::mouseClick(practiceNext, Qt::LeftButton);
    QTest::mouseClick(practiceNext, Qt::LeftButton);
    QCOMPARE(verdict->toPlainText(), u"Все ошибки исправлены"_s);
    QCOMPARE(control<TextLabel>(id, "score")->text(), u"66%"_s);
    practice->close();
    QVERIFY(review->isVisible() || QTest::qWaitForWindowExposed(review));

    // The link leads to the passage in the lectures.
    auto* lecturesScreen = navigator().screen<LecturesScreen>(ScreenId::Lectures);
    Lectures lectures(lecturesScreen);
    text->setFocus();
    text->moveCursor(QTextCursor::Start);
    QTest::keyClick(text, Qt::Key_Tab);
    QVERIFY(lectures.load([&] { QTest::keyClick(text, Qt::Key_Return); }));
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{lecturesScreen});
    QUrl passage = documentUrl(LectureCatalogue::positionOf(u"Лекция2.htm"_s));
    passage.setFragment(u"pig-centre"_s);
    QCOMPARE(lectures.shown(), passage);
}

void TestTeacherTests::faultyFileIsNamedAndTheRestWorks()
{
    // Where the question would be: the file, the line and what is wrong; nothing to answer.
    showOnly(ScreenId::QuizMenu);
    QTest::mouseClick(control<FlatButton>(ScreenId::QuizMenu, "finalQuizButton"), Qt::LeftButton);
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{quiz(ScreenId::FinalQuiz)});
    AnswerGroup* group = answers(ScreenId::FinalQuiz);
    QCOMPARE(group->caption(), u"Тест не удалось прочитать из файла «Заготовки/Тесты/Итоговый тест.gift»."_s);
    const QString faults = group->message();
    QVERIFY2(faults.startsWith(u"Строка 3: это вопрос «верно/неверно»"_s), qPrintable(faults));
    QVERIFY(group->items().isEmpty());
    QVERIFY(!control<FlatButton>(ScreenId::FinalQuiz, "nextButton")->isVisible());
    QVERIFY(!control<TextLabel>(ScreenId::FinalQuiz, "progress")->isVisible());
    // A reader hears the caption as the group's name, and the faults where Tab first stops.
    QCOMPARE(QAccessible::queryAccessibleInterface(group)->text(QAccessible::Name), group->caption());
    auto* message = group->findChild<QWidget*>(u"message"_s);
    QVERIFY(message && message->isVisible() && group->rect().contains(message->geometry()));
    QCOMPARE(QAccessible::queryAccessibleInterface(message)->text(QAccessible::Name), faults);
    QCOMPARE(message->focusPolicy(), Qt::StrongFocus);
    QTest::keyClick(quiz(ScreenId::FinalQuiz), Qt::Key_1);
    QTest::keyClick(group, Qt::Key_Return);
    QVERIFY(m_notices.take().isEmpty());

    // Its ways out work; the lecture-3 test is the built-in one, and answers.
    QTest::mouseClick(control<FlatButton>(ScreenId::FinalQuiz, "returnButton"), Qt::LeftButton);
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{navigator().screen(ScreenId::Lectures)});
    showOnly(ScreenId::QuizMenu);
    QTest::mouseClick(control<FlatButton>(ScreenId::QuizMenu, "lecture3QuizButton"), Qt::LeftButton);
    QCOMPARE(answers(ScreenId::Lecture3Quiz)->caption(), Lecture3QuizBank.question(0));
    answer(ScreenId::Lecture3Quiz, {Lecture3QuizBank.rightAnswer(0)});
    QCOMPARE(m_notices.take(), QStringList{u"Вы ответили правильно"_s});
    QCOMPARE(answers(ScreenId::Lecture3Quiz)->caption(), Lecture3QuizBank.question(1));

    // And the lectures open.
    showOnly(ScreenId::Lectures);
    Lectures lectures(navigator().screen<LecturesScreen>(ScreenId::Lectures));
    QVERIFY(waitUntil([&] { return lectures.view()->hasEngine(); }, LoadTimeoutMs));
    QVERIFY(lectures.open(LectureCatalogue::positionOf(u"Лекция3.htm"_s)));
    QVERIFY(lectures.lastOk());
}

int main(int argc, char** argv)
{
    if (!prepareCourse()) {
        std::fputs("cannot prepare the course folder\n", stderr);
        return 1;
    }
    const QByteArray folder = QFile::encodeName(courseFolder());
    const std::unique_ptr<Application> app = startProgram(
        argc, argv, [folder](Application& application) { createScreensForCourse(application, folder); });
    if (!showProgram(*app))
        return 1;
    TestTeacherTests tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_teachertests.moc"
