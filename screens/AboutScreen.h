#pragma once

#include "shell/Screen.h"

// The About screen: the course and its authors.
class AboutScreen : public Screen
{
    Q_OBJECT
public:
    AboutScreen();

private:
    void leave();
};
