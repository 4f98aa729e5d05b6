#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Panel.h"
#include "toolkit/TreeView.h"
#include "toolkit/WebBrowser.h"

// The lectures screen: the tree of lectures and laboratory works, the web view that shows the
// chosen document, and the strip of buttons below them.
class TForm5 : public TForm
{
    Q_OBJECT
public:
    TForm5();

    TTreeView* TreeView1;
    TWebBrowser* WebBrowser1;
    TPanel* Panel1;
    TSpeedButton* SpeedButton4;
    TSpeedButton* SpeedButton5;
    TSpeedButton* SpeedButton6;
    TSpeedButton* SpeedButton7;

    void TreeView1Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();

    // The engine is created before the window first appears: adding it to a window that is
    // already on the screen makes the toolkit create that window anew, which flickers.
    void PrepareShow() override;
};

extern TForm5* Form5;
