#pragma once

#include "widgets/ScreenWindow.h"

class Application;

// The welcome screen, the main screen of the program: the course's name and three ways on.
class WelcomeScreen : public ScreenWindow
{
    Q_OBJECT
public:
    explicit WelcomeScreen(Application& app);

private:
    void showAbout();
    void startLessons();
    void exitProgram();

    Application& m_app;
};
