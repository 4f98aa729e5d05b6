#include "screens/QuizScreen.h"

#include "screens/Pictures.h"

using namespace Qt::StringLiterals;

QuizScreen::QuizScreen(const QuizLayout& layout) : ScreenWindow(u"Тест"_s, layout.window)
{
    QWidget* area = client();
    background = newPicture(area, "background", Pictures::Helix);
    if (layout.image.isEmpty())
        setAlign(background, Align::Client);
    else
        background->setGeometry(layout.image);

    answers = new AnswerGroup(area, layout.groupColor);
    answers->setObjectName(u"answers"_s);
    answers->setGeometry(layout.group);

    score = newTextLabel(area, "score", layout.score, QString());
    score->setTransparent(false);
    score->setFontColor(Qt::black);
}

void QuizScreen::setQuestion(const QString& caption)
{
    answers->setCaption(caption);
}

void QuizScreen::setAnswers(const QStringList& texts)
{
    answers->setItems(texts);
}

void QuizScreen::setScore(const QString& text)
{
    score->setCaption(text);
}

FlatButton* QuizScreen::addButton(const char* name, const QRect& geometry, const QString& caption)
{
    return newFlatButton(client(), name, geometry, caption);
}
