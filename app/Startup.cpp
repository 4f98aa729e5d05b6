#include "app/Startup.h"

#include "app/Application.h"
#include "app/Title.h"
#include "screens/Pictures.h"
#include "screens/Unit1.h"
#include "screens/Unit3.h"
#include "screens/Unit4.h"
#include "screens/Unit5.h"
#include "screens/Unit6.h"
#include "screens/Unit7.h"
#include "screens/Unit8.h"
#include "toolkit/Controls.h"
#include "toolkit/MessageBoxes.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QResource>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

QStringList RegisterBundledFonts()
{
    QStringList families;
    for (const QString& file : {u":/fonts/LiberationSans-Regular.ttf"_s, u":/fonts/LiberationSans-Bold.ttf"_s,
                                u":/fonts/LiberationSerif-BoldItalic.ttf"_s}) {
        const QResource font(file);
        const int id = font.isValid() && font.compressionAlgorithm() == QResource::NoCompression
                           ? QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                                 reinterpret_cast<const char*>(font.data()), font.size()))
                           : QFontDatabase::addApplicationFont(file);
        families << QFontDatabase::applicationFontFamilies(id);
    }
    return families;
}

void PrepareApplication(TApplication& application)
{
    RegisterBundledFonts();
    application.setFont(Fonts::Default());
    application.setWindowIcon(QIcon(Pictures::Icon));
    application.setDesktopFileName(u"zootechnia"_s);
}

void CreateScreens(TApplication& application)
{
    application.CreateForm(Form1);
    application.CreateForm(Form3);
    application.CreateForm(Form5);
    application.CreateForm(Form6);
    application.CreateForm(Form7);
    application.CreateForm(Form8);
    application.CreateForm(Form4);
}

namespace {
bool HasDisplay()
{
#if defined(Q_OS_LINUX)
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
#else
    return true;
#endif
}
} // namespace

int RunProgram(int argc, char** argv, const std::function<void(TApplication&)>& createScreens)
{
    if (!HasDisplay()) {
        std::fputs("Зоотехния: не найден графический дисплей (переменные DISPLAY и WAYLAND_DISPLAY пусты).\n"
                   "Программе нужен рабочий стол. Без него её можно запустить на виртуальном дисплее:\n"
                   "    xvfb-run -a ./Зоотехния\n",
                   stderr);
        return 0;
    }

    std::unique_ptr<TApplication> application;
    try {
        application = std::make_unique<TApplication>(argc, argv);
        PrepareApplication(*application);
        createScreens(*application);
        application->Run();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (application) {
            application->ShowException(error);
        } else {
            // Without an application object there is no box to show: say it where it can be read.
            std::fprintf(stderr, "%s\n", qUtf8Printable(ErrorText(ExceptionMessage(error))));
        }
    }
    return 0;
}
