#include "screens/TestForm.h"

#include "screens/Pictures.h"

using namespace Qt::StringLiterals;

TTestForm::TTestForm(const TestLayout& layout) : TForm(u"Тест"_s, layout.window)
{
    QWidget* client = Client();
    Image1 = NewImage(client, "Image1", Pictures::Helix);
    if (layout.image.isEmpty())
        SetAlign(Image1, Align::Client);
    else
        Image1->setGeometry(layout.image);

    RadioGroup1 = new TRadioGroup(client, layout.groupColor);
    RadioGroup1->setObjectName(u"RadioGroup1"_s);
    RadioGroup1->setGeometry(layout.group);

    Label1 = NewLabel(client, "Label1", layout.score, QString());
    Label1->SetTransparent(false);
    Label1->SetFontColor(Qt::black);
}

void TTestForm::SetQuestion(const QString& caption)
{
    RadioGroup1->SetCaption(caption);
}

void TTestForm::SetAnswers(const QStringList& answers)
{
    RadioGroup1->SetItems(answers);
}

void TTestForm::SetScore(const QString& text)
{
    Label1->SetCaption(text);
}

TSpeedButton* TTestForm::AddButton(const char* name, const QRect& geometry, const QString& caption)
{
    return NewSpeedButton(Client(), name, geometry, caption);
}
