#include "screens/Unit1.h"

#include "app/Shell.h"
#include "screens/Pictures.h"
#include "screens/Unit3.h"
#include "screens/Unit5.h"
#include "toolkit/Colors.h"

using namespace Qt::StringLiterals;

TForm1* Form1 = nullptr;

TForm1::TForm1() : TForm(u"Добро пожаловать !"_s, QRect(247, 189, 813, 640))
{
    QWidget* client = Client();
    Image1 = NewImage(client, "Image1", Pictures::Welcome);
    SetAlign(Image1, Align::Client);

    const QFont title = Fonts::Make(Fonts::SansSerif, 24, true);
    Label1 = NewLabel(client, "Label1", {48, 200}, u"Обучающая программа по дисциплине ОП.07 "_s);
    Label2 = NewLabel(client, "Label2", {168, 240}, u"\" Основы зоотехнии \""_s);
    for (TLabel* label : {Label1, Label2}) {
        label->setFont(title);
        label->SetFontColor(Qt::white);
    }

    const QFont buttons = Fonts::Make(Fonts::SansSerif, 19, true);
    SpeedButton1 = NewSpeedButton(client, "SpeedButton1", {40, 426, 153, 25}, u"О Программе "_s);
    SpeedButton2 = NewSpeedButton(client, "SpeedButton2", {208, 426, 169, 25}, u"Начать Занятие"_s);
    SpeedButton3 = NewSpeedButton(client, "SpeedButton3", {395, 426, 193, 25}, u"Выход"_s);
    for (TSpeedButton* button : {SpeedButton1, SpeedButton2, SpeedButton3}) {
        button->setFont(buttons);
        button->SetFontColor(Colors::Maroon);
    }

    OnEvent(Image1, &TImage::Clicked, this, &TForm1::Image1Click);
    OnEvent(SpeedButton1, &TSpeedButton::clicked, this, &TForm1::SpeedButton1Click);
    OnEvent(SpeedButton2, &TSpeedButton::clicked, this, &TForm1::SpeedButton2Click);
    OnEvent(SpeedButton3, &TSpeedButton::clicked, this, &TForm1::SpeedButton3Click);
}

void TForm1::Image1Click()
{
    CloseMain();
}

void TForm1::SpeedButton1Click()
{
    SwitchTo(this, Form3);
}

void TForm1::SpeedButton2Click()
{
    SwitchTo(this, Form5);
}

void TForm1::SpeedButton3Click()
{
    CloseMain();
}
