#include "support/ScreenTest.h"

#include "screens/Unit1.h"
#include "screens/Unit3.h"
#include "screens/Unit4.h"
#include "screens/Unit5.h"
#include "screens/Unit6.h"
#include "screens/Unit7.h"
#include "screens/Unit8.h"
#include "toolkit/Exception.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// A screen whose button fails half-way through its work.
class FailingForm : public TForm
{
public:
    FailingForm() : TForm(u"Проба"_s, QRect(100, 100, 400, 300))
    {
        Button = NewSpeedButton(Client(), "Button", {10, 10, 100, 30}, u"Сбой"_s);
        OnEvent(Button, &TSpeedButton::clicked, this, &FailingForm::ButtonClick);
    }
    void ButtonClick()
    {
        ++Clicks;
        throw Exception(u"Ошибка чтения"_s);
    }
    TSpeedButton* Button;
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
    for (TForm* form : Application->Forms())
        form->hide();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void TestShell::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
}

void TestShell::startUpState()
{
    const QList<TForm*> expected{Form1, Form3, Form5, Form6, Form7, Form8, Form4};
    QCOMPARE(Application->Forms(), expected);
    QCOMPARE(Application->MainForm(), Form1);
    QCOMPARE(VisibleForms(), QList<TForm*>{Form1});
    QCOMPARE(Form1->windowTitle(), u"Добро пожаловать !"_s);
    QCOMPARE(Form1->DesignedGeometry(), QRect(247, 189, 813, 640));
    QCOMPARE(Form1->Label1->text(), u"Обучающая программа по дисциплине ОП.07 "_s);
    QCOMPARE(Form1->Label2->text().size(), 20);
    QCOMPARE(Form3->Label2->text().size(), 23);
    // The engine is not started before the lectures are opened.
    QVERIFY(!Form5->WebBrowser1->HasEngine());
}

void TestShell::welcomeAboutRoundTrip()
{
    QTest::mouseClick(Form1->SpeedButton1, Qt::LeftButton);
    QCOMPARE(VisibleForms(), QList<TForm*>{Form3});
    QVERIFY(QTest::qWaitForWindowExposed(Form3));
    QTest::mouseClick(Form3->SpeedButton1, Qt::LeftButton);
    QCOMPARE(VisibleForms(), QList<TForm*>{Form1});
    QVERIFY(Form3->isHidden());
}

void TestShell::programEnds_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Выход") << u"exit"_s;
    QTest::newRow("picture") << u"picture"_s;
    for (const char* name : {"Form1", "Form3", "Form5", "Form6", "Form7", "Form8", "Form4"})
        QTest::newRow(qPrintable(u"close box of "_s + QString::fromLatin1(name)))
            << QString::fromLatin1(name);
}

void TestShell::programEnds()
{
    QFETCH(QString, how);
    QSignalSpy ending(Application, &TApplication::Terminating);
    if (how == u"exit") {
        QTest::mouseClick(Form1->SpeedButton3, Qt::LeftButton);
    } else if (how == u"picture") {
        QTest::mouseClick(Form1->Image1, Qt::LeftButton, {}, QPoint(700, 100));
    } else {
        const QHash<QString, TForm*> forms{{u"Form1"_s, Form1}, {u"Form3"_s, Form3}, {u"Form5"_s, Form5},
                                           {u"Form6"_s, Form6}, {u"Form7"_s, Form7}, {u"Form8"_s, Form8},
                                           {u"Form4"_s, Form4}};
        TForm* form = forms.value(how);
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
        CloseNextMessageBox(seen);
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
    CloseNextMessageBox(seen, Qt::Key_Escape);
    Application->ShowException(std::make_exception_ptr(std::runtime_error("")));
    QVERIFY(seen.seen);
    QCOMPARE(seen.title, u"tst_shell"_s);
    QCOMPARE(seen.text, QString());
}

void TestShell::bundledFonts()
{
    // The screens look the same on machines without these fonts: the program carries them.
    const QStringList families = RegisterBundledFonts();
    QCOMPARE(families, (QStringList{u"Liberation Sans"_s, u"Liberation Sans"_s, u"Liberation Serif"_s}));
    QCOMPARE(QFontInfo(Form1->Label1->font()).family(), u"Liberation Sans"_s);
    QCOMPARE(QFontInfo(Form3->Label3->font()).family(), u"Liberation Serif"_s);
    QVERIFY(QFontInfo(Form3->Label3->font()).italic());
}

ZOO_SCREEN_TEST_MAIN(TestShell)
#include "tst_shell.moc"
