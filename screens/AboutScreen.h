#pragma once

#include "widgets/ScreenWindow.h"

class Application;

// The About screen: the course and its authors.
class AboutScreen : public ScreenWindow
{
    Q_OBJECT
public:
    explicit AboutScreen(Application& app);

private:
    void backToWelcome();

    Application& m_app;
};
