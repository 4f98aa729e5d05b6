#include "screens/Unit7.h"

#include "app/Shell.h"
#include "screens/Unit5.h"
#include "screens/Unit6.h"
#include "testing/Banks.h"
#include "toolkit/Colors.h"

#include <optional>

using namespace Qt::StringLiterals;

TForm7* Form7 = nullptr;

namespace {
std::optional<TestRun> FinalTestRun;
}

TForm7::TForm7()
    : TTestForm(
          {QRect(542, 294, 944, 691), QRect(), QRect(24, 24, 697, 273), Colors::Silver, QPoint(752, 216)})
{
    SpeedButton2 = AddButton("SpeedButton2", {24, 328, 57, 33}, u"Назад"_s);
    SpeedButton3 = AddButton("SpeedButton3", {96, 328, 57, 33}, u"Далее"_s);
    SpeedButton4 = AddButton("SpeedButton4", {168, 312, 161, 49}, u"Закончить тестирование"_s);
    SpeedButton5 = AddButton("SpeedButton5", {352, 312, 177, 49}, u"Повторить материал"_s);
    SpeedButton1 = AddButton("SpeedButton1", {16, 384, 209, 41}, u"Вернуться"_s);

    OnEvent(SpeedButton1, &TSpeedButton::clicked, this, &TForm7::SpeedButton1Click);
    OnEvent(SpeedButton2, &TSpeedButton::clicked, this, &TForm7::SpeedButton2Click);
    OnEvent(SpeedButton3, &TSpeedButton::clicked, this, &TForm7::SpeedButton3Click);
    OnEvent(SpeedButton4, &TSpeedButton::clicked, this, &TForm7::SpeedButton4Click);
    OnEvent(SpeedButton5, &TSpeedButton::clicked, this, &TForm7::SpeedButton5Click);
}

void TForm7::FormCreate()
{
    FinalTestRun.emplace(FinalTestBank, *this, ShowNotice);
    FinalTestRun->Start();
}

TestRun& TForm7::Run()
{
    return *FinalTestRun;
}

void TForm7::SpeedButton1Click()
{
    SwitchTo(this, Form5);
}

// Every test is reached from the test menu, so "Назад" leads back there.
void TForm7::SpeedButton2Click()
{
    SwitchTo(this, Form6);
}

void TForm7::SpeedButton3Click()
{
    Run().Answer(RadioGroup1->ItemIndex());
}

void TForm7::SpeedButton4Click()
{
    EndProgram();
}

// Going over the material again means the lectures, as on the lecture-1 test.
void TForm7::SpeedButton5Click()
{
    SwitchTo(this, Form5);
}
