#pragma once

#include "shell/Screen.h"

// The welcome screen, the main screen of the program: the course's name and three ways on.
class WelcomeScreen : public Screen
{
    Q_OBJECT
public:
    WelcomeScreen();

private:
    void showAbout();
    void startLessons();
    void exitProgram();
};
