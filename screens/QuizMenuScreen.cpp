#include "screens/QuizMenuScreen.h"

#include "screens/FinalQuizScreen.h"
#include "screens/Lecture1QuizScreen.h"
#include "screens/Lecture3QuizScreen.h"
#include "screens/LecturesScreen.h"
#include "screens/Pictures.h"
#include "screens/WelcomeScreen.h"
#include "shell/Shell.h"

#include <QBitmap>
#include <QTimer>

using namespace Qt::StringLiterals;

QuizMenuScreen* quizMenuScreen = nullptr;

QuizMenuScreen::QuizMenuScreen() : ScreenWindow(u"Тестовые Занятие"_s, QRect(363, 388, 944, 555))
{
    QWidget* area = client();
    background = newPicture(area, "background", Pictures::Helix);
    setAlign(background, Align::Client);

    const QFont labels = Fonts::make(Fonts::Serif, 27, true, true);
    definitionLine1 = newTextLabel(area, "definitionLine1", {24, 40},
                                   u"Зоотехния - наука о разведении, кормлении, содержании и правильном "_s);
    definitionLine2 = newTextLabel(area, "definitionLine2", {32, 72},
                                   u"использовании сельскохозяйственных животных для получения от них  "_s);
    definitionLine3 = newTextLabel(area, "definitionLine3", {32, 112},
                                   u"возможно большего количества высококачественной "_s);
    definitionLine4 = newTextLabel(area, "definitionLine4", {32, 152},
                                   u"продукции при наименьших затратах труда и средств"_s);
    for (TextLabel* label : {definitionLine1, definitionLine2, definitionLine3, definitionLine4}) {
        label->setFont(labels);
        label->setFontColor(Qt::white);
    }

    lecture1QuizButton =
        newFlatButton(area, "lecture1QuizButton", {8, 216, 185, 41}, u"Тестовые задания по лекции 1"_s);
    lecture3QuizButton =
        newFlatButton(area, "lecture3QuizButton", {8, 272, 185, 41}, u"Тестовые задания по лекции 3"_s);
    finalQuizButton = newFlatButton(area, "finalQuizButton", {8, 328, 185, 41}, u"Итоговый тест"_s);
    lecturesButton =
        newFlatButton(area, "lecturesButton", {8, 384, 185, 41}, u"Вернуться на тестовые занятие"_s);
    welcomeButton = newFlatButton(area, "welcomeButton", {8, 440, 185, 41}, u"Выход на главный"_s);

    // The captions are drawn in plain black without smoothing, so that their letters become
    // see-through shapes rather than grey fringes.
    QFont captions = Fonts::defaultFont();
    captions.setStyleStrategy(QFont::NoAntialias);
    for (FlatButton* button :
         {lecture1QuizButton, lecture3QuizButton, finalQuizButton, lecturesButton, welcomeButton})
        button->setFont(captions);

    onEvent(lecture1QuizButton, &FlatButton::clicked, this, &QuizMenuScreen::openLecture1Quiz);
    onEvent(lecture3QuizButton, &FlatButton::clicked, this, &QuizMenuScreen::openLecture3Quiz);
    onEvent(finalQuizButton, &FlatButton::clicked, this, &QuizMenuScreen::openFinalQuiz);
    onEvent(lecturesButton, &FlatButton::clicked, this, &QuizMenuScreen::backToLectures);
    onEvent(welcomeButton, &FlatButton::clicked, this, &QuizMenuScreen::backToWelcome);
}

void QuizMenuScreen::openLecture1Quiz()
{
    switchTo(this, lecture1QuizScreen);
}

void QuizMenuScreen::openLecture3Quiz()
{
    switchTo(this, lecture3QuizScreen);
}

void QuizMenuScreen::openFinalQuiz()
{
    switchTo(this, finalQuizScreen);
}

void QuizMenuScreen::backToLectures()
{
    switchTo(this, lecturesScreen);
}

void QuizMenuScreen::backToWelcome()
{
    switchTo(this, welcomeScreen);
}

void QuizMenuScreen::showEvent(QShowEvent* event)
{
    ScreenWindow::showEvent(event);
    scheduleTransparency();
}

void QuizMenuScreen::resizeEvent(QResizeEvent* event)
{
    ScreenWindow::resizeEvent(event);
    scheduleTransparency();
}

void QuizMenuScreen::scheduleTransparency()
{
    // Several resizes in a row make one new mask, once the layout has settled.
    if (m_transparencyPending || !isVisible())
        return;
    m_transparencyPending = true;
    QTimer::singleShot(0, this, [this] {
        m_transparencyPending = false;
        updateTransparency();
    });
}

void QuizMenuScreen::updateTransparency()
{
    clearMask();
    QImage rendered = grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (rendered.size() != size())
        rendered = rendered.scaled(size());
    // The region keeps every pixel that is not exactly black.
    setMask(QBitmap::fromImage(rendered.createMaskFromColor(qRgb(0, 0, 0), Qt::MaskInColor)));
}
