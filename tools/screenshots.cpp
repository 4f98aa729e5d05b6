// Shows every screen in turn and saves what it looks like: zoo_screenshots [folder]

#include "app/Application.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "lectures/LectureCatalogue.h"
#include "screens/Unit1.h"
#include "screens/Unit3.h"
#include "screens/Unit4.h"
#include "screens/Unit5.h"
#include "screens/Unit6.h"
#include "screens/Unit7.h"
#include "screens/Unit8.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void Save(TForm* form, const QString& folder, const QString& name)
{
    Wait(300);
    // A grab of the screen shows what the display shows, the web view's own rendering included;
    // without a window system the widget draws itself.
    QPixmap picture;
    if (QGuiApplication::platformName() == u"xcb") {
        const QRect frame = form->frameGeometry();
        picture = form->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    } else {
        picture = form->grab();
    }
    const QString file = QDir(folder).filePath(name + u".png"_s);
    picture.save(file);
    std::printf("%s\n", qUtf8Printable(file));
}

void Show(TForm* from, TForm* form)
{
    if (from)
        SwitchTo(from, form);
    else
        form->show();
    Wait(200);
}

} // namespace

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    PrepareApplication(app);
    CreateScreens(app);
    SetNoticeFunction([](const QString&) {});

    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"screenshots"_s;
    QDir().mkpath(folder);

    Show(nullptr, Form1);
    Save(Form1, folder, u"1-welcome"_s);
    Show(Form1, Form3);
    Save(Form3, folder, u"2-about"_s);
    Show(Form3, Form1);
    Show(Form1, Form5);
    Save(Form5, folder, u"3-lectures-empty"_s);

    // A lecture, as the student opens it from the tree.
    const std::pair<int, QString> documents[] = {
        {1, u"4-lecture-1"_s}, {2, u"4-lecture-2"_s}, {6, u"5-laboratory-works"_s}, {10, u"6-folder"_s}};
    for (const auto& [position, name] : documents) {
        bool loaded = false;
        Form5->WebBrowser1->Backend()->SetLoadFinishedHandler([&loaded](bool) { loaded = true; });
        Form5->TreeView1->setCurrentItem(Form5->TreeView1->ItemAtAbsoluteIndex(position));
        Form5->TreeView1Click();
        QElapsedTimer timer;
        timer.start();
        while (!loaded && timer.elapsed() < 20000)
            Wait(50);
        Wait(700);
        Save(Form5, folder, name);
    }

    Show(Form5, Form6);
    Save(Form6, folder, u"7-test-menu"_s);
    Show(Form6, Form8);
    Save(Form8, folder, u"8-test-lecture-1"_s);
    Show(Form8, Form5);
    Show(Form5, Form6);
    Show(Form6, Form4);
    Save(Form4, folder, u"9-test-lecture-3"_s);
    Show(Form4, Form1);
    Show(Form1, Form5);
    Show(Form5, Form6);
    Show(Form6, Form7);
    Save(Form7, folder, u"10-test-final"_s);
    // The final test finished with every answer right.
    for (int row = 0; row < 40; ++row) {
        Form7->RadioGroup1->Button(row % 4)->setChecked(true);
        Form7->SpeedButton3Click();
    }
    Save(Form7, folder, u"11-test-final-finished"_s);
    return 0;
}
