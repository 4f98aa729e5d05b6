#pragma once

#include "widgets/BevelPanel.h"
#include "widgets/Controls.h"
#include "widgets/LectureTree.h"
#include "widgets/ScreenWindow.h"
#include "widgets/WebView.h"

// The lectures screen: the tree of lectures and laboratory works, the web view that shows the
// chosen document, and the strip of buttons below them.
class LecturesScreen : public ScreenWindow
{
    Q_OBJECT
public:
    LecturesScreen();

    LectureTree* lectureTree;
    WebView* webView;
    BevelPanel* buttonStrip;
    FlatButton* returnButton;
    FlatButton* backButton;
    FlatButton* forwardButton;
    FlatButton* quizzesButton;

    void openSelectedLecture();
    void backToWelcome();
    void goBack();
    void goForward();
    void openQuizMenu();

    // The engine is created before the window first appears: adding it to a window that is
    // already on the screen makes the toolkit create that window anew, which flickers.
    void prepareShow() override;
};

extern LecturesScreen* lecturesScreen;
