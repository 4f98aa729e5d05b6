#include "screens/AboutScreen.h"

#include "screens/Pictures.h"
#include "screens/ScreenPlaces.h"
#include "widgets/Controls.h"

using namespace Qt::StringLiterals;

AboutScreen::AboutScreen() : Screen(ScreenPlaces::About)
{
    QWidget* area = client();
    newBackground(this, Pictures::About);

    TextLabel* programLabel =
        newTextLabel(area, "programLabel", {8, 8}, u"Обучающая программа по дицеплине ОП.07"_s);
    programLabel->setFont(Fonts::make(Fonts::SansSerif, 19, true));
    TextLabel* courseLabel = newTextLabel(area, "courseLabel", {88, 32}, u" \" Основные зоотехнии \""_s);
    courseLabel->setFont(Fonts::make(Fonts::SansSerif, 19, true));
    TextLabel* authorLabel = newTextLabel(area, "authorLabel", {8, 64}, u"Автор  Коллектив разработчиков"_s);
    authorLabel->setFont(Fonts::make(Fonts::Serif, 32, true, true));

    FlatButton* returnButton = newFlatButton(area, "returnButton", {8, 112, 153, 57}, u"Вернуться "_s);
    onEvent(returnButton, &FlatButton::clicked, this, &AboutScreen::leave);
}

void AboutScreen::leave()
{
    emit wayChosen(Way::Return);
}
