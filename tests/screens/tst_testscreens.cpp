#include "support/ScreenTest.h"

#include "screens/Unit1.h"
#include "screens/Unit3.h"
#include "screens/Unit4.h"
#include "screens/Unit5.h"
#include "screens/Unit6.h"
#include "screens/Unit7.h"
#include "screens/Unit8.h"
#include "testing/Banks.h"

#include <QScrollBar>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

TForm* FormNamed(const QString& name)
{
    const QHash<QString, TForm*> forms{{u"welcome"_s, Form1},  {u"about"_s, Form3}, {u"lectures"_s, Form5},
                                       {u"menu"_s, Form6},     {u"final"_s, Form7}, {u"lecture-1"_s, Form8},
                                       {u"lecture-3"_s, Form4}};
    return forms.value(name);
}

void ShowOnly(TForm* form)
{
    for (TForm* f : Application->Forms())
        if (f != form)
            f->hide();
    form->PrepareShow();
    form->show();
}

void Choose(TTestForm* form, int position)
{
    if (position >= 0)
        QTest::mouseClick(form->RadioGroup1->Button(position), Qt::LeftButton);
}

} // namespace

// The test screens and the test menu, driven with real clicks.
class TestTestScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void firstQuestionAtStart_data();
    void firstQuestionAtStart();
    void designedLook();
    void selectionStaysForTheNextQuestion();
    void leaveAfterTwoAnswersAndComeBack();
    void finishedTestKeepsItsScore();
    void navigation_data();
    void navigation();
    void stopEndsTheProgram_data();
    void stopEndsTheProgram();
    void menuLetsClicksThroughItsBlackPixels();

private:
    NoticeRecorder* m_notices = nullptr;
};

void TestTestScreens::initTestCase()
{
    m_notices = new NoticeRecorder;
}

void TestTestScreens::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
}

void TestTestScreens::firstQuestionAtStart_data()
{
    QTest::addColumn<TTestForm*>("form");
    QTest::addColumn<const QuestionTable*>("bank");
    QTest::newRow("final") << static_cast<TTestForm*>(Form7) << &FinalTestBank;
    QTest::newRow("lecture 1") << static_cast<TTestForm*>(Form8) << &Lecture1TestBank;
    QTest::newRow("lecture 3") << static_cast<TTestForm*>(Form4) << &Lecture3TestBank;
}

void TestTestScreens::firstQuestionAtStart()
{
    QFETCH(TTestForm*, form);
    QFETCH(const QuestionTable*, bank);
    QVERIFY(form->isHidden());
    QCOMPARE(form->RadioGroup1->Caption(), bank->Cell(0, 0));
    QCOMPARE(form->RadioGroup1->Items(),
             (QStringList{bank->Cell(0, 1), bank->Cell(0, 2), bank->Cell(0, 3), bank->Cell(0, 4)}));
    QCOMPARE(form->RadioGroup1->ItemIndex(), -1);
    QCOMPARE(form->Label1->text(), QString());
    QCOMPARE(form->windowTitle(), u"Тест"_s);
}

void TestTestScreens::designedLook()
{
    QCOMPARE(Form7->RadioGroup1->geometry(), QRect(24, 24, 697, 273));
    QCOMPARE(Form8->RadioGroup1->geometry(), QRect(40, 32, 529, 273));
    QCOMPARE(Form4->RadioGroup1->geometry(), QRect(88, 40, 513, 257));
    // The lecture tests' picture reaches beyond the client area: both show scroll bars.
    for (TForm* form : {static_cast<TForm*>(Form8), static_cast<TForm*>(Form4)}) {
        ShowOnly(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QTRY_VERIFY(form->horizontalScrollBar()->isVisible());
        QVERIFY(form->verticalScrollBar()->isVisible());
    }
    ShowOnly(Form7);
    QVERIFY(QTest::qWaitForWindowExposed(Form7));
    QVERIFY(!Form7->horizontalScrollBar()->isVisible());
    // An empty score label is one space wide and one line high.
    QCOMPARE(Form7->Label1->size(), QSize(Form7->Label1->fontMetrics().horizontalAdvance(u' '),
                                          Form7->Label1->fontMetrics().height()));
}

void TestTestScreens::selectionStaysForTheNextQuestion()
{
    ShowOnly(Form7);
    Choose(Form7, 1);
    QTest::mouseClick(Form7->SpeedButton3, Qt::LeftButton);
    QCOMPARE(m_notices->Take(), QStringList{u"Вы ошиблись"_s});
    QCOMPARE(Form7->RadioGroup1->Caption(), FinalTestBank.Cell(1, 0));
    QCOMPARE(Form7->RadioGroup1->ItemIndex(), 1);
    // Pressing on: the kept choice is judged for the next question, which it answers wrongly too.
    QTest::mouseClick(Form7->SpeedButton3, Qt::LeftButton);
    QCOMPARE(m_notices->Take(), QStringList{u"Вы ошиблись"_s});
    QCOMPARE(Form7->Run().QuestionIndex(), 2);
}

void TestTestScreens::leaveAfterTwoAnswersAndComeBack()
{
    ShowOnly(Form6);
    QTest::mouseClick(Form6->SpeedButton6, Qt::LeftButton);
    QCOMPARE(VisibleForms(), QList<TForm*>{Form8});
    QTest::mouseClick(Form8->SpeedButton1, Qt::LeftButton); // nothing chosen: wrong
    Choose(Form8, 2);
    QTest::mouseClick(Form8->SpeedButton1, Qt::LeftButton); // right
    QCOMPARE(m_notices->Take(), (QStringList{u"Вы ошиблись"_s, u"Вы ответили правильно"_s}));

    QTest::mouseClick(Form8->SpeedButton4, Qt::LeftButton);
    QCOMPARE(VisibleForms(), QList<TForm*>{Form5});
    QTest::mouseClick(Form5->SpeedButton7, Qt::LeftButton);
    QTest::mouseClick(Form6->SpeedButton6, Qt::LeftButton);
    QCOMPARE(VisibleForms(), QList<TForm*>{Form8});
    QCOMPARE(Form8->RadioGroup1->Caption(), Lecture1TestBank.Cell(2, 0));
    QCOMPARE(Form8->Label1->text(), QString());
    QCOMPARE(Form8->Run().RightAnswers(), 1);
}

void TestTestScreens::finishedTestKeepsItsScore()
{
    ShowOnly(Form4);
    // Four right, one wrong.
    const int answers[] = {0, 2, 2, 0, 0};
    for (int position : answers) {
        Choose(Form4, position);
        QTest::mouseClick(Form4->SpeedButton1, Qt::LeftButton);
    }
    QCOMPARE(m_notices->Take(),
             (QStringList{u"Вы ответили правильно"_s, u"Вы ответили правильно"_s, u"Вы ответили правильно"_s,
                          u"Вы ответили правильно"_s, u"Вы ошиблись"_s, u"Вы ответили на все вопросы"_s,
                          u"Ваша оценка: 3"_s}));
    QCOMPARE(Form4->Label1->text(), u"80%"_s);
    QVERIFY(Form4->Label1->width() > Form4->Label1->fontMetrics().horizontalAdvance(u' '));

    // "Далее" once more only says so again.
    QTest::mouseClick(Form4->SpeedButton1, Qt::LeftButton);
    QCOMPARE(m_notices->Take(), QStringList{u"Вы ответили на все вопросы"_s});

    QTest::mouseClick(Form4->SpeedButton4, Qt::LeftButton);
    QCOMPARE(VisibleForms(), QList<TForm*>{Form1});
    ShowOnly(Form6);
    QTest::mouseClick(Form6->SpeedButton2, Qt::LeftButton);
    QCOMPARE(Form4->Label1->text(), u"80%"_s);
    QCOMPARE(Form4->RadioGroup1->Caption(), Lecture3TestBank.Cell(4, 0));
}

void TestTestScreens::navigation_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("to");
    const struct
    {
        const char* from;
        const char* button;
        const char* to;
    } table[] = {
        {"welcome", "SpeedButton1", "about"},      {"welcome", "SpeedButton2", "lectures"},
        {"about", "SpeedButton1", "welcome"},      {"lectures", "SpeedButton4", "welcome"},
        {"lectures", "SpeedButton7", "menu"},      {"menu", "SpeedButton6", "lecture-1"},
        {"menu", "SpeedButton2", "lecture-3"},     {"menu", "SpeedButton5", "final"},
        {"menu", "SpeedButton3", "lectures"},      {"menu", "SpeedButton1", "welcome"},
        {"final", "SpeedButton1", "lectures"},     {"final", "SpeedButton5", "lectures"},
        {"final", "SpeedButton2", "menu"},         {"lecture-1", "SpeedButton3", "lectures"},
        {"lecture-1", "SpeedButton4", "lectures"}, {"lecture-3", "SpeedButton3", "welcome"},
        {"lecture-3", "SpeedButton4", "welcome"},
    };
    for (const auto& row : table) {
        const QString from = QString::fromLatin1(row.from);
        const QString button = QString::fromLatin1(row.button);
        QTest::newRow(qPrintable(from + u' ' + button)) << from << button << QString::fromLatin1(row.to);
    }
}

void TestTestScreens::navigation()
{
    QFETCH(QString, from);
    QFETCH(QString, button);
    QFETCH(QString, to);
    TForm* source = FormNamed(from);
    ShowOnly(source);
    auto* control = source->findChild<TSpeedButton*>(button);
    QVERIFY(control);
    QTest::mouseClick(control, Qt::LeftButton);
    QCOMPARE(VisibleForms(), QList<TForm*>{FormNamed(to)});
    QCOMPARE(m_notices->Take(), QStringList());
}

void TestTestScreens::stopEndsTheProgram_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("button");
    QTest::newRow("final") << u"final"_s << u"SpeedButton4"_s;
    QTest::newRow("lecture 1") << u"lecture-1"_s << u"SpeedButton2"_s;
    QTest::newRow("lecture 3") << u"lecture-3"_s << u"SpeedButton2"_s;
}

void TestTestScreens::stopEndsTheProgram()
{
    QFETCH(QString, form);
    QFETCH(QString, button);
    TForm* screen = FormNamed(form);
    ShowOnly(screen);
    QSignalSpy ending(Application, &TApplication::Terminating);
    auto* stop = screen->findChild<TSpeedButton*>(button);
    QCOMPARE(stop->Caption(), u"Закончить тестирование"_s);
    QTest::mouseClick(stop, Qt::LeftButton);
    QCOMPARE(ending.count(), 1);
    QCOMPARE(m_notices->Take(), QStringList());
}

void TestTestScreens::menuLetsClicksThroughItsBlackPixels()
{
    ShowOnly(Form6);
    QVERIFY(QTest::qWaitForWindowExposed(Form6));
    Form6->UpdateTransparency();
    const QRegion mask = Form6->mask();
    QVERIFY(!mask.isEmpty());
    // The picture is kept; the black letters of a caption are not.
    QVERIFY(mask.contains(QPoint(600, 300)));
    const QImage caption = Form6->SpeedButton5->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int black = 0;
    for (int y = 0; y < caption.height(); ++y)
        for (int x = 0; x < caption.width(); ++x)
            if (caption.pixel(x, y) == qRgb(0, 0, 0)) {
                ++black;
                QVERIFY(!mask.contains(Form6->SpeedButton5->mapTo(Form6, QPoint(x, y))));
            }
    QVERIFY(black > 0);
}

ZOO_SCREEN_TEST_MAIN(TestTestScreens)
#include "tst_testscreens.moc"
