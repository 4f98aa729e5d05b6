#include "screens/Unit8.h"

#include "app/Shell.h"
#include "screens/Unit5.h"
#include "testing/Banks.h"
#include "toolkit/Colors.h"

#include <optional>

using namespace Qt::StringLiterals;

TForm8* Form8 = nullptr;

namespace {
std::optional<TestRun> Lecture1TestRun;
}

TForm8::TForm8()
    : TTestForm({QRect(285, 238, 944, 644), QRect(-72, -24, 1024, 768), QRect(40, 32, 529, 273),
                 Colors::MedGray, QPoint(600, 48)})
{
    SpeedButton1 = AddButton("SpeedButton1", {48, 320, 121, 57}, u"Далее"_s);
    SpeedButton2 = AddButton("SpeedButton2", {200, 320, 169, 57}, u"Закончить тестирование"_s);
    SpeedButton3 = AddButton("SpeedButton3", {48, 400, 169, 57}, u"Повторить материал"_s);
    SpeedButton4 = AddButton("SpeedButton4", {240, 400, 161, 57}, u"Вернуться"_s);

    OnEvent(SpeedButton1, &TSpeedButton::clicked, this, &TForm8::SpeedButton1Click);
    OnEvent(SpeedButton2, &TSpeedButton::clicked, this, &TForm8::SpeedButton2Click);
    OnEvent(SpeedButton3, &TSpeedButton::clicked, this, &TForm8::SpeedButton3Click);
    OnEvent(SpeedButton4, &TSpeedButton::clicked, this, &TForm8::SpeedButton4Click);
}

void TForm8::FormCreate()
{
    Lecture1TestRun.emplace(Lecture1TestBank, *this, ShowNotice);
    Lecture1TestRun->Start();
}

TestRun& TForm8::Run()
{
    return *Lecture1TestRun;
}

void TForm8::SpeedButton1Click()
{
    Run().Answer(RadioGroup1->ItemIndex());
}

void TForm8::SpeedButton2Click()
{
    EndProgram();
}

void TForm8::SpeedButton3Click()
{
    SwitchTo(this, Form5);
}

void TForm8::SpeedButton4Click()
{
    SwitchTo(this, Form5);
}
