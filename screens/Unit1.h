#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"

// The welcome screen, the main screen of the program.
class TForm1 : public TForm
{
    Q_OBJECT
public:
    TForm1();

    TImage* Image1;
    TLabel* Label1;
    TLabel* Label2;
    TSpeedButton* SpeedButton1;
    TSpeedButton* SpeedButton2;
    TSpeedButton* SpeedButton3;

    void Image1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
};

extern TForm1* Form1;
