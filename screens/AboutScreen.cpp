#include "screens/AboutScreen.h"

#include "screens/Pictures.h"
#include "screens/WelcomeScreen.h"
#include "shell/Shell.h"
#include "widgets/Colors.h"

using namespace Qt::StringLiterals;

AboutScreen* aboutScreen = nullptr;

AboutScreen::AboutScreen() : ScreenWindow(u"О программе"_s, QRect(233, 134, 635, 536))
{
    QWidget* area = client();
    background = newPicture(area, "background", Pictures::About);
    setAlign(background, Align::Client);

    programLabel = newTextLabel(area, "programLabel", {8, 8}, u"Обучающая программа по дицеплине ОП.07"_s);
    programLabel->setFont(Fonts::make(Fonts::SansSerif, 19, true));
    programLabel->setFontColor(Colors::WindowText);
    courseLabel = newTextLabel(area, "courseLabel", {88, 32}, u" \" Основные зоотехнии \""_s);
    courseLabel->setFont(Fonts::make(Fonts::SansSerif, 19, true));
    courseLabel->setFontColor(Qt::black);
    authorLabel = newTextLabel(area, "authorLabel", {8, 64}, u"Автор  Коллектив разработчиков"_s);
    authorLabel->setFont(Fonts::make(Fonts::Serif, 32, true, true));
    authorLabel->setFontColor(Colors::WindowText);

    returnButton = newFlatButton(area, "returnButton", {8, 112, 153, 57}, u"Вернуться "_s);
    onEvent(returnButton, &FlatButton::clicked, this, &AboutScreen::backToWelcome);
}

void AboutScreen::backToWelcome()
{
    switchTo(this, welcomeScreen);
}
