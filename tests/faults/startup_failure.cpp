// The program whose start-up fails half-way: it reports what its error box showed, answers the
// box, and ends as the program does.

#include "app/Startup.h"
#include "screens/WelcomeScreen.h"
#include "shell/Application.h"
#include "widgets/Exception.h"

#include <QMessageBox>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    return runProgram(argc, argv, [](Application& application) {
        application.navigator().addScreen(ScreenId::Welcome, new WelcomeScreen);
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                std::printf("box: %s|%s|%d\n", qUtf8Printable(box->windowTitle()),
                            qUtf8Printable(box->text()), int(box->icon()));
                std::fflush(stdout);
                box->accept();
            }
        });
        throw Exception(u"Не удалось создать экран"_s);
    });
}
