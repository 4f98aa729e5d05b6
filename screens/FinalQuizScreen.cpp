#include "screens/FinalQuizScreen.h"

#include "quiz/Banks.h"
#include "screens/LecturesScreen.h"
#include "screens/QuizMenuScreen.h"
#include "shell/Shell.h"
#include "widgets/Colors.h"

#include <optional>

using namespace Qt::StringLiterals;

FinalQuizScreen* finalQuizScreen = nullptr;

namespace {
std::optional<QuizRun> FinalQuizRun;
}

FinalQuizScreen::FinalQuizScreen()
    : QuizScreen(
          {QRect(542, 294, 944, 691), QRect(), QRect(24, 24, 697, 273), Colors::Silver, QPoint(752, 216)})
{
    backButton = addButton("backButton", {24, 328, 57, 33}, u"Назад"_s);
    nextButton = addButton("nextButton", {96, 328, 57, 33}, u"Далее"_s);
    stopButton = addButton("stopButton", {168, 312, 161, 49}, u"Закончить тестирование"_s);
    reviewButton = addButton("reviewButton", {352, 312, 177, 49}, u"Повторить материал"_s);
    returnButton = addButton("returnButton", {16, 384, 209, 41}, u"Вернуться"_s);

    onEvent(returnButton, &FlatButton::clicked, this, &FinalQuizScreen::leaveQuiz);
    onEvent(backButton, &FlatButton::clicked, this, &FinalQuizScreen::backToMenu);
    onEvent(nextButton, &FlatButton::clicked, this, &FinalQuizScreen::answerQuestion);
    onEvent(stopButton, &FlatButton::clicked, this, &FinalQuizScreen::stopTesting);
    onEvent(reviewButton, &FlatButton::clicked, this, &FinalQuizScreen::reviewMaterial);
}

void FinalQuizScreen::created()
{
    FinalQuizRun.emplace(FinalQuizBank, *this, showNotice);
    FinalQuizRun->start();
}

QuizRun& FinalQuizScreen::run()
{
    return *FinalQuizRun;
}

void FinalQuizScreen::leaveQuiz()
{
    switchTo(this, lecturesScreen);
}

// Every test is reached from the test menu, so "Назад" leads back there.
void FinalQuizScreen::backToMenu()
{
    switchTo(this, quizMenuScreen);
}

void FinalQuizScreen::answerQuestion()
{
    run().answer(answers->currentIndex());
}

void FinalQuizScreen::stopTesting()
{
    endProgram();
}

// Going over the material again means the lectures, as on the lecture-1 test.
void FinalQuizScreen::reviewMaterial()
{
    switchTo(this, lecturesScreen);
}
