// The same-content baseline: a minimal Qt Widgets program that shows exactly what the welcome
// screen shows (the picture, the two title lines, the three captions, in the same fonts, colours
// and places, under the same title), written the plainest way, with stock widgets. Any program
// that shows this screen pays what this one pays: the window system, the font database, the
// text layout, the picture. What ours costs beyond it is ours.
#include "bench/ScreenPlace.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont font(u"Arial"_s);
    font.setPixelSize(11);
    app.setFont(font);

    QWidget window;
    window.setWindowTitle(screenTitle(ScreenPlaces::Welcome));
    placeLikeScreen(window, ScreenPlaces::Welcome);

    auto* picture = new QLabel(&window);
    picture->setPixmap(QPixmap(u":/bench/welcome.jpg"_s));
    picture->setGeometry(window.rect());
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QFont title(u"Arial"_s);
    title.setPixelSize(24);
    title.setBold(true);
    const std::pair<QPoint, QString> lines[] = {{{48, 200}, u"Обучающая программа по дисциплине ОП.07 "_s},
                                                {{168, 240}, u"\" Основы зоотехнии \""_s}};
    for (const auto& [place, text] : lines) {
        auto* label = new QLabel(text, &window);
        label->setFont(title);
        label->setStyleSheet(u"color: white"_s);
        label->move(place);
        label->adjustSize();
    }

    QFont caption(u"Arial"_s);
    caption.setPixelSize(19);
    caption.setBold(true);
    const std::pair<QRect, QString> buttons[] = {{{40, 426, 153, 25}, u"О Программе "_s},
                                                 {{208, 426, 169, 25}, u"Начать Занятие"_s},
                                                 {{395, 426, 193, 25}, u"Выход"_s}};
    for (const auto& [place, text] : buttons) {
        auto* button = new QPushButton(text, &window);
        button->setFlat(true);
        button->setFont(caption);
        button->setStyleSheet(u"color: #800000"_s);
        button->setGeometry(place);
    }

    window.show();
    return app.exec();
}
