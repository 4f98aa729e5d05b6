#include "screens/Unit3.h"

#include "app/Shell.h"
#include "screens/Pictures.h"
#include "screens/Unit1.h"
#include "toolkit/Colors.h"

using namespace Qt::StringLiterals;

TForm3* Form3 = nullptr;

TForm3::TForm3() : TForm(u"О программе"_s, QRect(233, 134, 635, 536))
{
    QWidget* client = Client();
    Image1 = NewImage(client, "Image1", Pictures::About);
    SetAlign(Image1, Align::Client);

    Label1 = NewLabel(client, "Label1", {8, 8}, u"Обучающая программа по дицеплине ОП.07"_s);
    Label1->setFont(Fonts::Make(Fonts::SansSerif, 19, true));
    Label1->SetFontColor(Colors::WindowText);
    Label2 = NewLabel(client, "Label2", {88, 32}, u" \" Основные зоотехнии \""_s);
    Label2->setFont(Fonts::Make(Fonts::SansSerif, 19, true));
    Label2->SetFontColor(Qt::black);
    Label3 = NewLabel(client, "Label3", {8, 64}, u"Автор  Коллектив разработчиков"_s);
    Label3->setFont(Fonts::Make(Fonts::Serif, 32, true, true));
    Label3->SetFontColor(Colors::WindowText);

    SpeedButton1 = NewSpeedButton(client, "SpeedButton1", {8, 112, 153, 57}, u"Вернуться "_s);
    OnEvent(SpeedButton1, &TSpeedButton::clicked, this, &TForm3::SpeedButton1Click);
}

void TForm3::SpeedButton1Click()
{
    SwitchTo(this, Form1);
}
