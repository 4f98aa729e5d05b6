#include "screens/WelcomeScreen.h"

#include "screens/Pictures.h"
#include "screens/ScreenPlaces.h"
#include "widgets/Colors.h"
#include "widgets/Controls.h"

using namespace Qt::StringLiterals;

WelcomeScreen::WelcomeScreen() : Screen(ScreenPlaces::Welcome)
{
    QWidget* area = client();
    Picture* background = newBackground(this, Pictures::Welcome);

    const QFont title = Fonts::make(Fonts::SansSerif, 24, true);
    TextLabel* programLabel =
        newTextLabel(area, "programLabel", {48, 200}, u"Обучающая программа по дисциплине ОП.07 "_s);
    TextLabel* courseLabel = newTextLabel(area, "courseLabel", {168, 240}, u"\" Основы зоотехнии \""_s);
    QPalette light = programLabel->palette();
    light.setColor(QPalette::WindowText, Qt::white);
    for (TextLabel* label : {programLabel, courseLabel}) {
        label->setFont(title);
        label->setPalette(light);
    }

    const QFont buttons = Fonts::make(Fonts::SansSerif, 19, true);
    FlatButton* aboutButton = newFlatButton(area, "aboutButton", {40, 426, 153, 25}, u"О Программе "_s);
    FlatButton* startButton = newFlatButton(area, "startButton", {208, 426, 169, 25}, u"Начать Занятие"_s);
    FlatButton* exitButton = newFlatButton(area, "exitButton", {395, 426, 193, 25}, u"Выход"_s);
    QPalette maroon = aboutButton->palette();
    maroon.setColor(QPalette::ButtonText, Colors::Maroon);
    for (FlatButton* button : {aboutButton, startButton, exitButton}) {
        button->setFont(buttons);
        button->setPalette(maroon);
    }

    // A click on the picture, outside the buttons and labels, ends the program as «Выход» does.
    onEvent(background, &Picture::clicked, this, &WelcomeScreen::exitProgram);
    onEvent(aboutButton, &FlatButton::clicked, this, &WelcomeScreen::showAbout);
    onEvent(startButton, &FlatButton::clicked, this, &WelcomeScreen::startLessons);
    onEvent(exitButton, &FlatButton::clicked, this, &WelcomeScreen::exitProgram);
}

void WelcomeScreen::showAbout()
{
    emit wayChosen(Way::About);
}

void WelcomeScreen::startLessons()
{
    emit wayChosen(Way::Lessons);
}

// The welcome screen is the main screen: closing it ends the program, as its close box does.
void WelcomeScreen::exitProgram()
{
    close();
}
