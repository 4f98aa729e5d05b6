#pragma once

#include "widgets/Controls.h"
#include "widgets/ScreenWindow.h"

// The About screen: the course and its authors.
class AboutScreen : public ScreenWindow
{
    Q_OBJECT
public:
    AboutScreen();

    Picture* background;
    TextLabel* programLabel;
    TextLabel* courseLabel;
    TextLabel* authorLabel;
    FlatButton* returnButton;

    void backToWelcome();
};

extern AboutScreen* aboutScreen;
