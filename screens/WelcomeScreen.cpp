#include "screens/WelcomeScreen.h"

#include "screens/AboutScreen.h"
#include "screens/LecturesScreen.h"
#include "screens/Pictures.h"
#include "shell/Shell.h"
#include "widgets/Colors.h"

using namespace Qt::StringLiterals;

WelcomeScreen* welcomeScreen = nullptr;

WelcomeScreen::WelcomeScreen() : ScreenWindow(u"Добро пожаловать !"_s, QRect(247, 189, 813, 640))
{
    QWidget* area = client();
    background = newPicture(area, "background", Pictures::Welcome);
    setAlign(background, Align::Client);

    const QFont title = Fonts::make(Fonts::SansSerif, 24, true);
    programLabel =
        newTextLabel(area, "programLabel", {48, 200}, u"Обучающая программа по дисциплине ОП.07 "_s);
    courseLabel = newTextLabel(area, "courseLabel", {168, 240}, u"\" Основы зоотехнии \""_s);
    for (TextLabel* label : {programLabel, courseLabel}) {
        label->setFont(title);
        label->setFontColor(Qt::white);
    }

    const QFont buttons = Fonts::make(Fonts::SansSerif, 19, true);
    aboutButton = newFlatButton(area, "aboutButton", {40, 426, 153, 25}, u"О Программе "_s);
    startButton = newFlatButton(area, "startButton", {208, 426, 169, 25}, u"Начать Занятие"_s);
    exitButton = newFlatButton(area, "exitButton", {395, 426, 193, 25}, u"Выход"_s);
    for (FlatButton* button : {aboutButton, startButton, exitButton}) {
        button->setFont(buttons);
        button->setFontColor(Colors::Maroon);
    }

    onEvent(background, &Picture::clicked, this, &WelcomeScreen::exitFromPicture);
    onEvent(aboutButton, &FlatButton::clicked, this, &WelcomeScreen::showAbout);
    onEvent(startButton, &FlatButton::clicked, this, &WelcomeScreen::startLessons);
    onEvent(exitButton, &FlatButton::clicked, this, &WelcomeScreen::exitProgram);
}

void WelcomeScreen::exitFromPicture()
{
    closeMain();
}

void WelcomeScreen::showAbout()
{
    switchTo(this, aboutScreen);
}

void WelcomeScreen::startLessons()
{
    switchTo(this, lecturesScreen);
}

void WelcomeScreen::exitProgram()
{
    closeMain();
}
