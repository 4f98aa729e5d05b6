#pragma once

#include "widgets/Controls.h"
#include "widgets/ScreenWindow.h"

// The welcome screen, the main screen of the program.
class WelcomeScreen : public ScreenWindow
{
    Q_OBJECT
public:
    WelcomeScreen();

    Picture* background;
    TextLabel* programLabel;
    TextLabel* courseLabel;
    FlatButton* aboutButton;
    FlatButton* startButton;
    FlatButton* exitButton;

    void exitFromPicture();
    void showAbout();
    void startLessons();
    void exitProgram();
};

extern WelcomeScreen* welcomeScreen;
