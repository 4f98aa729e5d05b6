#include "screens/QuizMenuScreen.h"

#include "screens/Pictures.h"
#include "screens/ScreenPlaces.h"
#include "widgets/Controls.h"

#include <QBitmap>
#include <QTimer>

using namespace Qt::StringLiterals;

QuizMenuScreen::QuizMenuScreen() : Screen(ScreenPlaces::QuizMenu)
{
    QWidget* area = client();
    newBackground(this, Pictures::Helix);

    // One sentence broken over four lines.
    const QFont labels = Fonts::make(Fonts::Serif, 27, true, true);
    const std::pair<QPoint, QString> lines[] = {
        {{24, 40}, u"Зоотехния - наука о разведении, кормлении, содержании и правильном "_s},
        {{32, 72}, u"использовании сельскохозяйственных животных для получения от них  "_s},
        {{32, 112}, u"возможно большего количества высококачественной "_s},
        {{32, 152}, u"продукции при наименьших затратах труда и средств"_s},
    };
    int line = 0;
    for (const auto& [position, text] : lines) {
        const QByteArray name = "definitionLine" + QByteArray::number(++line);
        TextLabel* label = newTextLabel(area, name.constData(), position, text);
        label->setFont(labels);
        QPalette light = label->palette();
        light.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(light);
    }

    // The captions are drawn in plain black without smoothing, so that their letters become
    // see-through shapes rather than grey fringes.
    QFont captions = Fonts::defaultFont();
    captions.setStyleStrategy(QFont::NoAntialias);
    const struct
    {
        const char* name;
        QRect place;
        QString caption;
        Way way;
    } buttons[] = {
        {"lecture1QuizButton", {8, 216, 185, 41}, u"Тестовые задания по лекции 1"_s, Way::Lecture1Quiz},
        {"lecture3QuizButton", {8, 272, 185, 41}, u"Тестовые задания по лекции 3"_s, Way::Lecture3Quiz},
        {"finalQuizButton", {8, 328, 185, 41}, u"Итоговый тест"_s, Way::FinalQuiz},
        {"lecturesButton", {8, 384, 185, 41}, u"Вернуться на тестовые занятие"_s, Way::Lectures},
        {"welcomeButton", {8, 440, 185, 41}, u"Выход на главный"_s, Way::Welcome},
    };
    // Every button of the menu is a way on to another screen.
    for (const auto& entry : buttons) {
        FlatButton* button = newFlatButton(area, entry.name, entry.place, entry.caption);
        button->setFont(captions);
        onEvent(button, &FlatButton::clicked, this, [this, way = entry.way] { emit wayChosen(way); });
    }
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
