#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"

// The test menu: what zootechny is, the three tests, and the ways back. Wherever the window's
// pixels are pure black it is see-through and lets clicks pass to what lies behind.
class TForm6 : public TForm
{
    Q_OBJECT
public:
    TForm6();

    TImage* Image2;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TSpeedButton* SpeedButton6;
    TSpeedButton* SpeedButton2;
    TSpeedButton* SpeedButton5;
    TSpeedButton* SpeedButton3;
    TSpeedButton* SpeedButton1;

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton5Click();
    void SpeedButton6Click();

    // Renders the window and makes its pure-black pixels see-through.
    void UpdateTransparency();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ScheduleTransparency();
    bool m_transparencyPending = false;
};

extern TForm6* Form6;
