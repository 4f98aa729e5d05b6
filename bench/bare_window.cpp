// The bare Qt Widgets baseline: one window of the welcome screen's client size showing the same
// picture, compiled in as a Qt resource the way the program compiles its own. Nothing else: no
// fonts of its own, no other screens, no styles.
//
//   zoo_bare_window            the picture window
//   zoo_bare_window --quiz     a window with a question, four answers and «Далее»; every click
//                              shows the same kind of modal message box the program shows
//   --share-gl                 sets Qt::AA_ShareOpenGLContexts before the application object, as
//                              the engine's documentation suggests and the program does not (it
//                              arranges the shared context when the lectures are first opened):
//                              what that would cost on its own
#include "bench/ScreenPlace.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

class Picture : public QWidget
{
public:
    Picture() : m_picture(u":/bench/welcome.jpg"_s) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
};

void ShowBox(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, u"Зоотехния"_s, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* ok = box.addButton(u"OK"_s, QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

class Quiz : public QWidget
{
public:
    Quiz()
    {
        setWindowTitle(screenTitle(ScreenPlaces::FinalQuiz));
        m_group = new QGroupBox(this);
        m_group->setGeometry(24, 24, 697, 273);
        for (int i = 0; i < 4; ++i) {
            auto* button = new QRadioButton(m_group);
            button->setGeometry(8, 15 + i * 62, 681, 62);
            m_buttons.addButton(button, i);
        }
        auto* next = new QPushButton(u"Далее"_s, this);
        next->setGeometry(96, 328, 57, 33);
        connect(next, &QPushButton::clicked, this, &Quiz::Answer);
        Present();
    }

private:
    void Present()
    {
        m_group->setTitle(u"Вопрос %1. Что изучает этот раздел зоотехнии?"_s.arg(m_question + 1));
        for (int i = 0; i < 4; ++i)
            m_buttons.button(i)->setText(u"Ответ %1 на вопрос %2"_s.arg(i + 1).arg(m_question + 1));
    }

    void Answer()
    {
        if (m_question >= 40) {
            ShowBox(this, u"Вы ответили на все вопросы"_s);
            return;
        }
        const bool right = m_buttons.checkedId() == m_question % 4;
        ShowBox(this, right ? u"Вы ответили правильно"_s : u"Вы ошиблись"_s);
        if (++m_question < 40) {
            Present();
            return;
        }
        ShowBox(this, u"Вы ответили на все вопросы"_s);
    }

    QGroupBox* m_group;
    QButtonGroup m_buttons;
    int m_question = 0;
};

} // namespace

int main(int argc, char** argv)
{
    bool quiz = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--share-gl") == 0)
            QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        else if (std::strcmp(argv[i], "--quiz") == 0)
            quiz = true;
    }
    QApplication app(argc, argv);
    if (quiz) {
        Quiz window;
        placeLikeScreen(window, ScreenPlaces::FinalQuiz);
        window.show();
        return app.exec();
    }
    Picture window;
    window.setWindowTitle(u"Bare window"_s);
    placeLikeScreen(window, ScreenPlaces::Welcome);
    window.show();
    return app.exec();
}
