#include "screens/LecturesScreen.h"

#include "lectures/LectureCatalogue.h"
#include "screens/Pictures.h"
#include "screens/QuizMenuScreen.h"
#include "screens/WelcomeScreen.h"
#include "shell/Shell.h"
#include "widgets/Colors.h"

using namespace Qt::StringLiterals;

LecturesScreen* lecturesScreen = nullptr;

LecturesScreen::LecturesScreen() : ScreenWindow(u"Лекции, Лабораторные"_s, QRect(217, 193, 642, 640))
{
    QWidget* area = client();

    buttonStrip = new BevelPanel(area, Colors::InactiveCaption);
    buttonStrip->setObjectName(u"buttonStrip"_s);
    buttonStrip->resize(buttonStrip->width(), 65);
    setAlign(buttonStrip, Align::Bottom);

    lectureTree = new LectureTree(area);
    lectureTree->setObjectName(u"lectureTree"_s);
    lectureTree->resize(225, lectureTree->height());
    lectureTree->setIndentation(19);
    QPalette treePalette = lectureTree->palette();
    treePalette.setColor(QPalette::Base, Colors::InactiveCaption);
    lectureTree->setPalette(treePalette);
    QTreeWidgetItem* parent = nullptr;
    for (const LectureEntry& entry : LectureCatalogue::entries()) {
        const QString text = QString::fromUtf16(entry.text);
        QTreeWidgetItem* item =
            entry.level == 0 ? new QTreeWidgetItem(lectureTree, {text}) : new QTreeWidgetItem(parent, {text});
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        if (entry.level == 0)
            parent = item;
    }
    setAlign(lectureTree, Align::Left);

    webView = new WebView(area);
    webView->setObjectName(u"webView"_s);
    setAlign(webView, Align::Client);

    returnButton = newFlatButton(buttonStrip, "returnButton", {8, 0, 121, 41}, u"Вернуться"_s);
    backButton = newFlatButton(buttonStrip, "backButton", {136, 8, 49, 25}, QString());
    backButton->setGlyph(QPixmap(Pictures::HandLeft), Colors::Olive, u"Назад"_s);
    forwardButton = newFlatButton(buttonStrip, "forwardButton", {192, 8, 49, 25}, QString());
    forwardButton->setGlyph(QPixmap(Pictures::HandRight), Colors::Olive, u"Вперёд"_s);
    quizzesButton = newFlatButton(buttonStrip, "quizzesButton", {256, 8, 105, 33}, u"Тестовые занятие"_s);

    onEvent(lectureTree, &LectureTree::clickHandled, this, &LecturesScreen::openSelectedLecture);
    onEvent(returnButton, &FlatButton::clicked, this, &LecturesScreen::backToWelcome);
    onEvent(backButton, &FlatButton::clicked, this, &LecturesScreen::goBack);
    onEvent(forwardButton, &FlatButton::clicked, this, &LecturesScreen::goForward);
    onEvent(quizzesButton, &FlatButton::clicked, this, &LecturesScreen::openQuizMenu);
}

void LecturesScreen::prepareShow()
{
    if (webView->hasEngine())
        return;
    webView->ensureEngine();
    webView->backend()->warm();
}

// The tree has handled the click already: whatever node is selected now is the one to open,
// wherever in the tree the click landed.
void LecturesScreen::openSelectedLecture()
{
    const int position = lectureTree->selectedPosition();
    if (position < 0)
        return;
    webView->navigate(documentPath(position));
}

void LecturesScreen::backToWelcome()
{
    switchTo(this, welcomeScreen);
}

void LecturesScreen::goBack()
{
    webView->goBack();
}

void LecturesScreen::goForward()
{
    webView->goForward();
}

void LecturesScreen::openQuizMenu()
{
    switchTo(this, quizMenuScreen);
}
