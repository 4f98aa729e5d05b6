#include "screens/Lecture1QuizScreen.h"

#include "quiz/Banks.h"
#include "screens/LecturesScreen.h"
#include "shell/Shell.h"
#include "widgets/Colors.h"

#include <optional>

using namespace Qt::StringLiterals;

Lecture1QuizScreen* lecture1QuizScreen = nullptr;

namespace {
std::optional<QuizRun> Lecture1QuizRun;
}

Lecture1QuizScreen::Lecture1QuizScreen()
    : QuizScreen({QRect(285, 238, 944, 644), QRect(-72, -24, 1024, 768), QRect(40, 32, 529, 273),
                  Colors::MedGray, QPoint(600, 48)})
{
    nextButton = addButton("nextButton", {48, 320, 121, 57}, u"Далее"_s);
    stopButton = addButton("stopButton", {200, 320, 169, 57}, u"Закончить тестирование"_s);
    reviewButton = addButton("reviewButton", {48, 400, 169, 57}, u"Повторить материал"_s);
    returnButton = addButton("returnButton", {240, 400, 161, 57}, u"Вернуться"_s);

    onEvent(nextButton, &FlatButton::clicked, this, &Lecture1QuizScreen::answerQuestion);
    onEvent(stopButton, &FlatButton::clicked, this, &Lecture1QuizScreen::stopTesting);
    onEvent(reviewButton, &FlatButton::clicked, this, &Lecture1QuizScreen::reviewMaterial);
    onEvent(returnButton, &FlatButton::clicked, this, &Lecture1QuizScreen::leaveQuiz);
}

void Lecture1QuizScreen::created()
{
    Lecture1QuizRun.emplace(Lecture1QuizBank, *this, showNotice);
    Lecture1QuizRun->start();
}

QuizRun& Lecture1QuizScreen::run()
{
    return *Lecture1QuizRun;
}

void Lecture1QuizScreen::answerQuestion()
{
    run().answer(answers->currentIndex());
}

void Lecture1QuizScreen::stopTesting()
{
    endProgram();
}

void Lecture1QuizScreen::reviewMaterial()
{
    switchTo(this, lecturesScreen);
}

void Lecture1QuizScreen::leaveQuiz()
{
    switchTo(this, lecturesScreen);
}
