#pragma once

#include "screens/TestForm.h"

// The test on lecture 1.
class TForm8 : public TTestForm
{
    Q_OBJECT
public:
    TForm8();

    TSpeedButton* SpeedButton1; // "Далее"
    TSpeedButton* SpeedButton2; // "Закончить тестирование"
    TSpeedButton* SpeedButton3; // "Повторить материал"
    TSpeedButton* SpeedButton4; // "Вернуться"

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();

    void FormCreate() override;
    TestRun& Run() override;
};

extern TForm8* Form8;
