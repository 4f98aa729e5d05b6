#pragma once

#include "screens/TestForm.h"

// The final test of forty questions on the whole course.
class TForm7 : public TTestForm
{
    Q_OBJECT
public:
    TForm7();

    TSpeedButton* SpeedButton1; // "Вернуться"
    TSpeedButton* SpeedButton2; // "Назад"
    TSpeedButton* SpeedButton3; // "Далее"
    TSpeedButton* SpeedButton4; // "Закончить тестирование"
    TSpeedButton* SpeedButton5; // "Повторить материал"

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();

    void FormCreate() override;
    TestRun& Run() override;
};

extern TForm7* Form7;
