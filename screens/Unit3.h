#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"

// The About screen: the course and its authors.
class TForm3 : public TForm
{
    Q_OBJECT
public:
    TForm3();

    TImage* Image1;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TSpeedButton* SpeedButton1;

    void SpeedButton1Click();
};

extern TForm3* Form3;
