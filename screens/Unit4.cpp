#include "screens/Unit4.h"

#include "app/Shell.h"
#include "screens/Unit1.h"
#include "testing/Banks.h"
#include "toolkit/Colors.h"

#include <optional>

using namespace Qt::StringLiterals;

TForm4* Form4 = nullptr;

namespace {
std::optional<TestRun> Lecture3TestRun;
}

TForm4::TForm4()
    : TTestForm({QRect(612, 138, 944, 665), QRect(-24, -16, 1024, 768), QRect(88, 40, 513, 257),
                 Colors::MedGray, QPoint(640, 120)})
{
    SpeedButton1 = AddButton("SpeedButton1", {32, 328, 161, 49}, u"Далее"_s);
    SpeedButton2 = AddButton("SpeedButton2", {208, 328, 161, 49}, u"Закончить тестирование"_s);
    SpeedButton3 = AddButton("SpeedButton3", {392, 328, 161, 49}, u"Повторить материал"_s);
    SpeedButton4 = AddButton("SpeedButton4", {32, 392, 145, 41}, u"Вернуться"_s);

    OnEvent(SpeedButton1, &TSpeedButton::clicked, this, &TForm4::SpeedButton1Click);
    OnEvent(SpeedButton2, &TSpeedButton::clicked, this, &TForm4::SpeedButton2Click);
    OnEvent(SpeedButton3, &TSpeedButton::clicked, this, &TForm4::SpeedButton3Click);
    OnEvent(SpeedButton4, &TSpeedButton::clicked, this, &TForm4::SpeedButton4Click);
}

void TForm4::FormCreate()
{
    Lecture3TestRun.emplace(Lecture3TestBank, *this, ShowNotice);
    Lecture3TestRun->Start();
}

TestRun& TForm4::Run()
{
    return *Lecture3TestRun;
}

void TForm4::SpeedButton1Click()
{
    Run().Answer(RadioGroup1->ItemIndex());
}

void TForm4::SpeedButton2Click()
{
    EndProgram();
}

void TForm4::SpeedButton3Click()
{
    SwitchTo(this, Form1);
}

void TForm4::SpeedButton4Click()
{
    SwitchTo(this, Form1);
}
