#include "screens/QuizMenuScreen.h"

#include "screens/Pictures.h"
#include "shell/Application.h"
#include "widgets/Controls.h"

#include <QBitmap>
#include <QTimer>

using namespace Qt::StringLiterals;

QuizMenuScreen::QuizMenuScreen(Application& app)
    : ScreenWindow(u"Тестовые Занятие"_s, QRect(363, 388, 944, 555)), m_app(app)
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
        ScreenId target;
    } buttons[] = {
        {"lecture1QuizButton", {8, 216, 185, 41}, u"Тестовые задания по лекции 1"_s, ScreenId::Lecture1Quiz},
        {"lecture3QuizButton", {8, 272, 185, 41}, u"Тестовые задания по лекции 3"_s, ScreenId::Lecture3Quiz},
        {"finalQuizButton", {8, 328, 185, 41}, u"Итоговый тест"_s, ScreenId::FinalQuiz},
        {"lecturesButton", {8, 384, 185, 41}, u"Вернуться на тестовые занятие"_s, ScreenId::Lectures},
        {"welcomeButton", {8, 440, 185, 41}, u"Выход на главный"_s, ScreenId::Welcome},
    };
    for (const auto& entry : buttons) {
        FlatButton* button = newFlatButton(area, entry.name, entry.place, entry.caption);
        button->setFont(captions);
        onEvent(button, &FlatButton::clicked, this, [this, target = entry.target] { open(target); });
    }
}

void QuizMenuScreen::open(ScreenId target)
{
    m_app.show(target, this);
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
