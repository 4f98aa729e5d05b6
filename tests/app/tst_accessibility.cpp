#include "quiz/Banks.h"
#include "screens/QuizScreen.h"
#include "support/ProgramTest.h"
#include "widgets/AnswerGroup.h"
#include "widgets/FlatButton.h"

#include <QAccessible>

using namespace Qt::StringLiterals;

namespace {

// What a listener gets of a screen: the role and the name of every accessible on view in it.
struct Heard
{
    QAccessible::Role role;
    QString name;
    bool operator==(const Heard&) const = default;
};

QList<Heard> listen(QObject* root)
{
    QList<Heard> heard;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (!node || node->state().invisible)
            return;
        heard << Heard{node->role(), node->text(QAccessible::Name)};
        // What a page holds is the engine's to tell, over the bus (tests/accessibility).
        if (node->object() && node->object()->inherits("WebView"))
            return;
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(root));
    return heard;
}

QString describe(const QList<Heard>& heard)
{
    QStringList lines;
    for (const Heard& h : heard)
        lines << u"%1 «%2»"_s.arg(int(h.role)).arg(h.name);
    return lines.join(u'\n');
}

// Roles a student acts on or reads: none of them may be nameless.
bool mustBeNamed(QAccessible::Role role)
{
    return role == QAccessible::Button || role == QAccessible::RadioButton || role == QAccessible::TreeItem ||
           role == QAccessible::Grouping || role == QAccessible::StaticText || role == QAccessible::Graphic ||
           role == QAccessible::Window;
}

} // namespace

Q_DECLARE_METATYPE(QList<Heard>)

// What a screen reader finds on every screen, and what it hears when the question changes.
class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void everyControlIsNamed_data();
    void everyControlIsNamed();
    void nextQuestionIsNamed();
};

void TestAccessibility::everyControlIsNamed_data()
{
    using R = QAccessible::Role;
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QList<Heard>>("expected");
    QTest::newRow("welcome") << ScreenId::Welcome
                             << QList<Heard>{{R::Window, u"Добро пожаловать !"_s},
                                             {R::Graphic, u"Фоновый рисунок"_s},
                                             {R::StaticText, u"Обучающая программа по дисциплине ОП.07 "_s},
                                             {R::StaticText, u"\" Основы зоотехнии \""_s},
                                             {R::Button, u"О Программе "_s},
                                             {R::Button, u"Начать Занятие"_s},
                                             {R::Button, u"Выход"_s}};
    QTest::newRow("about") << ScreenId::About
                           << QList<Heard>{{R::Window, u"О программе"_s},
                                           {R::StaticText, u"Обучающая программа по дицеплине ОП.07"_s},
                                           {R::StaticText, u" \" Основные зоотехнии \""_s},
                                           {R::StaticText, u"Автор  Коллектив разработчиков"_s},
                                           {R::Button, u"Вернуться "_s}};
    QTest::newRow("lectures") << ScreenId::Lectures
                              << QList<Heard>{{R::Window, u"Лекции, Лабораторные"_s},
                                              {R::TreeItem, u"Содержание курса"_s},
                                              {R::TreeItem, u"Лекция №1"_s},
                                              {R::TreeItem, u"Лекция №5"_s},
                                              {R::TreeItem, u"Лабораторные работы"_s},
                                              {R::TreeItem, u"Папка с документами курса"_s},
                                              {R::Button, u"Вернуться"_s},
                                              {R::Button, u"Назад"_s},
                                              {R::Button, u"Вперёд"_s},
                                              {R::Button, u"Тестовые занятие"_s}};
    QTest::newRow("quiz menu")
        << ScreenId::QuizMenu
        << QList<Heard>{
               {R::Window, u"Тестовые Занятие"_s},
               {R::StaticText, u"Зоотехния - наука о разведении, кормлении, содержании и правильном "_s},
               {R::StaticText, u"продукции при наименьших затратах труда и средств"_s},
               {R::Button, u"Тестовые задания по лекции 1"_s},
               {R::Button, u"Тестовые задания по лекции 3"_s},
               {R::Button, u"Итоговый тест"_s},
               {R::Button, u"Вернуться на тестовые занятие"_s},
               {R::Button, u"Выход на главный"_s}};
    const std::tuple<const char*, ScreenId, const QuestionBank*> quizzes[] = {
        {"final quiz", ScreenId::FinalQuiz, &FinalQuizBank},
        {"lecture-1 quiz", ScreenId::Lecture1Quiz, &Lecture1QuizBank},
        {"lecture-3 quiz", ScreenId::Lecture3Quiz, &Lecture3QuizBank}};
    for (const auto& [name, id, bank] : quizzes) {
        QList<Heard> expected{{R::Window, u"Тест"_s},
                              {R::Grouping, u"Вопрос 1 из %1. "_s.arg(bank->count()) + bank->question(0)},
                              {R::StaticText, u"Вопрос 1 из %1"_s.arg(bank->count())}};
        for (const QString& answer : bank->answers(0))
            expected << Heard{R::RadioButton, answer};
        expected << Heard{R::StaticText, u"Результат: пока нет"_s} << Heard{R::Button, u"Далее"_s}
                 << Heard{R::Button, u"Закончить тестирование"_s} << Heard{R::Button, u"Повторить материал"_s}
                 << Heard{R::Button, u"Вернуться"_s};
        QTest::newRow(name) << id << expected;
    }
}

void TestAccessibility::everyControlIsNamed()
{
    QFETCH(ScreenId, screen);
    QFETCH(QList<Heard>, expected);
    showOnly(screen);
    QVERIFY(QTest::qWaitForWindowExposed(navigator().screen(screen)));
    const QList<Heard> heard = listen(navigator().screen(screen));
    for (const Heard& h : expected)
        QVERIFY2(heard.contains(h),
                 qPrintable(u"missing %1 «%2» in:\n"_s.arg(int(h.role)).arg(h.name) + describe(heard)));
    for (const Heard& h : heard)
        if (mustBeNamed(h.role) && (h.role != QAccessible::RadioButton || h.name != u" "))
            QVERIFY2(!h.name.trimmed().isEmpty(),
                     qPrintable(u"a nameless %1 in:\n"_s.arg(int(h.role)) + describe(heard)));
}

void TestAccessibility::nextQuestionIsNamed()
{
    const ScreenId id = ScreenId::Lecture1Quiz;
    navigator().screen<QuizScreen>(id)->run().start();
    showOnly(id);
    QVERIFY(QTest::qWaitForWindowExposed(navigator().screen(id)));
    auto* answers = control<AnswerGroup>(id, "answers");
    const auto previous = program().setNoticeFunction([](const QString&) {});
    QTest::mouseClick(answers->button(0), Qt::LeftButton);
    QTest::mouseClick(control<FlatButton>(id, "nextButton"), Qt::LeftButton);
    program().setNoticeFunction(previous);
    // The group's name is where the student is and the new question, and its answers the new ones.
    // That the change is sent and spoken is for a real screen reader's bus to show
    // (tests/accessibility).
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(answers);
    QCOMPARE(group->text(QAccessible::Name), u"Вопрос 2 из 5. "_s + Lecture1QuizBank.question(1));
    QCOMPARE(group->childCount(), 4);
    QCOMPARE(group->child(0)->text(QAccessible::Name), Lecture1QuizBank.answers(1).first());
}

ZOO_PROGRAM_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
