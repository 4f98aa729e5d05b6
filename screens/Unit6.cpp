#include "screens/Unit6.h"

#include "app/Shell.h"
#include "screens/Pictures.h"
#include "screens/Unit1.h"
#include "screens/Unit4.h"
#include "screens/Unit5.h"
#include "screens/Unit7.h"
#include "screens/Unit8.h"

#include <QBitmap>
#include <QTimer>

using namespace Qt::StringLiterals;

TForm6* Form6 = nullptr;

TForm6::TForm6() : TForm(u"Тестовые Занятие"_s, QRect(363, 388, 944, 555))
{
    QWidget* client = Client();
    Image2 = NewImage(client, "Image2", Pictures::Helix);
    SetAlign(Image2, Align::Client);

    const QFont labels = Fonts::Make(Fonts::Serif, 27, true, true);
    Label1 = NewLabel(client, "Label1", {24, 40},
                      u"Зоотехния - наука о разведении, кормлении, содержании и правильном "_s);
    Label2 = NewLabel(client, "Label2", {32, 72},
                      u"использовании сельскохозяйственных животных для получения от них  "_s);
    Label3 = NewLabel(client, "Label3", {32, 112}, u"возможно большего количества высококачественной "_s);
    Label4 = NewLabel(client, "Label4", {32, 152}, u"продукции при наименьших затратах труда и средств"_s);
    for (TLabel* label : {Label1, Label2, Label3, Label4}) {
        label->setFont(labels);
        label->SetFontColor(Qt::white);
    }

    SpeedButton6 =
        NewSpeedButton(client, "SpeedButton6", {8, 216, 185, 41}, u"Тестовые задания по лекции 1"_s);
    SpeedButton2 =
        NewSpeedButton(client, "SpeedButton2", {8, 272, 185, 41}, u"Тестовые задания по лекции 3"_s);
    SpeedButton5 = NewSpeedButton(client, "SpeedButton5", {8, 328, 185, 41}, u"Итоговый тест"_s);
    SpeedButton3 =
        NewSpeedButton(client, "SpeedButton3", {8, 384, 185, 41}, u"Вернуться на тестовые занятие"_s);
    SpeedButton1 = NewSpeedButton(client, "SpeedButton1", {8, 440, 185, 41}, u"Выход на главный"_s);

    // The captions are drawn in plain black without smoothing, so that their letters become
    // see-through shapes rather than grey fringes.
    QFont captions = Fonts::Default();
    captions.setStyleStrategy(QFont::NoAntialias);
    for (TSpeedButton* button : {SpeedButton6, SpeedButton2, SpeedButton5, SpeedButton3, SpeedButton1})
        button->setFont(captions);

    OnEvent(SpeedButton6, &TSpeedButton::clicked, this, &TForm6::SpeedButton6Click);
    OnEvent(SpeedButton2, &TSpeedButton::clicked, this, &TForm6::SpeedButton2Click);
    OnEvent(SpeedButton5, &TSpeedButton::clicked, this, &TForm6::SpeedButton5Click);
    OnEvent(SpeedButton3, &TSpeedButton::clicked, this, &TForm6::SpeedButton3Click);
    OnEvent(SpeedButton1, &TSpeedButton::clicked, this, &TForm6::SpeedButton1Click);
}

void TForm6::SpeedButton6Click()
{
    SwitchTo(this, Form8);
}

void TForm6::SpeedButton2Click()
{
    SwitchTo(this, Form4);
}

void TForm6::SpeedButton5Click()
{
    SwitchTo(this, Form7);
}

void TForm6::SpeedButton3Click()
{
    SwitchTo(this, Form5);
}

void TForm6::SpeedButton1Click()
{
    SwitchTo(this, Form1);
}

void TForm6::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    ScheduleTransparency();
}

void TForm6::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    ScheduleTransparency();
}

void TForm6::ScheduleTransparency()
{
    // Several resizes in a row make one new mask, once the layout has settled.
    if (m_transparencyPending || !isVisible())
        return;
    m_transparencyPending = true;
    QTimer::singleShot(0, this, [this] {
        m_transparencyPending = false;
        UpdateTransparency();
    });
}

void TForm6::UpdateTransparency()
{
    clearMask();
    QImage rendered = grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (rendered.size() != size())
        rendered = rendered.scaled(size());
    // The region keeps every pixel that is not exactly black.
    setMask(QBitmap::fromImage(rendered.createMaskFromColor(qRgb(0, 0, 0), Qt::MaskInColor)));
}
