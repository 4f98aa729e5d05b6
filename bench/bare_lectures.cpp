// The bare Qt baseline of the lectures screen: a plain Qt Widgets program, written the plainest
// way. A start window with one button where the welcome screen has «Начать Занятие»; the click
// hides it and shows a window of the lectures screen's layout (the tree of the same entries on
// the left, in the same font and style, the strip of four buttons below, an empty white view
// area) that starts no engine until the first click in its tree: that click makes a
// QWebEngineView in the view area and opens the entry's document, each later click the next.
//
//   zoo_bare_lectures FOLDER      the folder that holds the documents' folder «Заготовки»
#include "bench/ScreenPlace.h"
#include "lectures/LectureCatalogue.h"

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QStyleFactory>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QTreeWidget* newTree(QWidget* parent)
{
    auto* tree = new QTreeWidget(parent);
    tree->setStyle(QStyleFactory::create(u"Windows"_s));
    tree->setHeaderHidden(true);
    tree->setIndentation(19);
    QPalette palette = tree->palette();
    palette.setColor(QPalette::Base, QColor(0xBF, 0xCD, 0xDB));
    tree->setPalette(palette);
    QTreeWidgetItem* parentItem = nullptr;
    for (const LectureEntry& entry : LectureCatalogue::entries()) {
        const QString text = QString::fromUtf16(entry.text);
        auto* item =
            entry.level == 0 ? new QTreeWidgetItem(tree, {text}) : new QTreeWidgetItem(parentItem, {text});
        if (entry.level == 0)
            parentItem = item;
    }
    return tree;
}

int positionOf(QTreeWidget* tree, QTreeWidgetItem* item)
{
    int position = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it, ++position)
        if (*it == item)
            return position;
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    // The engine refuses to start its sandbox for the superuser, as in the program.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    if (app.arguments().size() < 2)
        return 2;
    const QString folder = app.arguments().at(1) + u'/';
    QFont font(u"Arial"_s);
    font.setPixelSize(11);
    app.setFont(font);

    QWidget start;
    start.setWindowTitle(u"Bare start"_s);
    placeLikeScreen(start, ScreenPlaces::Welcome);
    auto* startButton = new QPushButton(u"Начать Занятие"_s, &start);
    startButton->setFlat(true);
    startButton->setGeometry(208, 426, 169, 25);

    QWidget lectures;
    lectures.setWindowTitle(screenTitle(ScreenPlaces::Lectures));
    placeLikeScreen(lectures, ScreenPlaces::Lectures);
    QTreeWidget* tree = newTree(&lectures);
    tree->setGeometry(0, 0, 225, 536);
    auto* viewArea = new QWidget(&lectures);
    viewArea->setGeometry(225, 0, 401, 536);
    viewArea->setAutoFillBackground(true);
    QPalette white = viewArea->palette();
    white.setColor(QPalette::Window, Qt::white);
    viewArea->setPalette(white);
    auto* viewLayout = new QVBoxLayout(viewArea);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    auto* strip = new QFrame(&lectures);
    strip->setFrameStyle(QFrame::Panel | QFrame::Raised);
    strip->setGeometry(0, 536, 626, 65);
    const std::pair<QRect, QString> buttons[] = {{{8, 0, 121, 41}, u"Вернуться"_s},
                                                 {{136, 8, 49, 25}, u"←"_s},
                                                 {{192, 8, 49, 25}, u"→"_s},
                                                 {{256, 8, 105, 33}, u"Тестовые занятие"_s}};
    for (const auto& [place, text] : buttons) {
        auto* button = new QPushButton(text, strip);
        button->setFlat(true);
        button->setGeometry(place);
    }

    QObject::connect(startButton, &QPushButton::clicked, [&] {
        start.hide();
        lectures.show();
        lectures.activateWindow();
    });
    QWebEngineView* view = nullptr;
    QObject::connect(tree, &QTreeWidget::itemClicked, [&](QTreeWidgetItem* item) {
        if (!view) {
            view = new QWebEngineView(viewArea);
            viewLayout->addWidget(view);
        }
        view->load(QUrl::fromLocalFile(documentPath(positionOf(tree, item), folder)));
    });

    start.show();
    return app.exec();
}
