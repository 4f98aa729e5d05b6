#pragma once

#include "testing/TestRun.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/RadioGroup.h"

// Where a test screen puts its picture, its answer group and its score.
struct TestLayout
{
    QRect window; // outer geometry
    QRect image;  // the picture's place; an empty rectangle fills the client area
    QRect group;  // the question and its answers
    QColor groupColor;
    QPoint score;
};

// What the three test screens share: the background, the answer group that shows the run's
// question and answers, and the score label.
class TTestForm : public TForm, public TestScreen
{
    Q_OBJECT
public:
    explicit TTestForm(const TestLayout& layout);

    TImage* Image1;
    TRadioGroup* RadioGroup1;
    TLabel* Label1;

    // The screen's test run; it lives in the screen's module for the whole program.
    virtual TestRun& Run() = 0;

    void SetQuestion(const QString& caption) override;
    void SetAnswers(const QStringList& answers) override;
    void SetScore(const QString& text) override;

protected:
    // Every button on a test screen uses the default font.
    TSpeedButton* AddButton(const char* name, const QRect& geometry, const QString& caption);
};
