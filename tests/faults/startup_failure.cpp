// The program whose start-up fails half-way: it reports what its error box showed, answers the
// box, and ends as the program does.

#include "app/Application.h"
#include "app/Startup.h"
#include "screens/Unit1.h"
#include "toolkit/Exception.h"

#include <QMessageBox>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    return RunProgram(argc, argv, [](TApplication& application) {
        application.CreateForm(Form1);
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
