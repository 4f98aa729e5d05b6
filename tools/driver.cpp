// Drives the real program from inside, the way a student clicks through it, and reports what
// happened on standard output, one line per event. Used by the fault, process and long-session
// tests, which copy it beside the documents in whatever folder a case needs.
//
//   zoo_driver [--end exit|stop|close] lectures P...   opens the tree's entries at positions P, one
//                                                      after the other, each once its predecessor
//                                                      has finished loading
//   zoo_driver [--end ...] soak ROUNDS                 clicks through every screen ROUNDS times
//
// Lines: "load P ok=0|1 url=U title=T", "notice: T", "box: T", "children: PID...",
// "memory: round R anon-kb K", "result: ok" or "result: failed WHY" followed by "visible: SCREENS".
// The exit code is 0 unless the script failed.

#include "app/Application.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "screens/Unit1.h"
#include "screens/Unit3.h"
#include "screens/Unit4.h"
#include "screens/Unit5.h"
#include "screens/Unit6.h"
#include "screens/Unit7.h"
#include "screens/Unit8.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int LoadTimeoutMs = 60000;

void Say(const QString& line)
{
    std::printf("%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}

struct Failure
{
    QString why;
};

void Check(bool condition, const QString& why)
{
    if (!condition)
        throw Failure{why};
}

// Every process started by this one, however deep: the engine's zygote, renderers and GPU helper.
QStringList Descendants()
{
    QHash<QString, QString> parentOf;
    for (const QString& pid : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        QFile stat(u"/proc/%1/stat"_s.arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromLatin1(stat.readAll());
        const QStringList fields = text.mid(text.lastIndexOf(u')') + 2).split(u' ');
        if (fields.size() > 1)
            parentOf.insert(pid, fields[1]);
    }
    QStringList found{QString::number(::getpid())};
    for (qsizetype i = 0; i < found.size(); ++i)
        for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it)
            if (it.value() == found[i] && !found.contains(it.key()))
                found << it.key();
    found.removeFirst();
    return found;
}

qint64 AnonymousMemoryKb()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').first().toLongLong();
    return -1;
}

class Driver
{
public:
    explicit Driver(QString end) : m_end(std::move(end)) {}

    void Lectures(const QList<int>& positions)
    {
        Click(Form1->SpeedButton2);
        Check(Form5->isVisible(), u"the lectures screen did not open"_s);
        for (int position : positions)
            Open(position);
    }

    void Soak(int rounds)
    {
        for (int round = 1; round <= rounds; ++round) {
            Click(Form1->SpeedButton1);
            Click(Form3->SpeedButton1);
            Click(Form1->SpeedButton2);
            for (int position : {1 + round % 5, 6, 0})
                Open(position);
            for (int i = 0; i < 3; ++i)
                Click(Form5->SpeedButton5);
            for (int i = 0; i < 3; ++i)
                Click(Form5->SpeedButton6);
            Click(Form5->SpeedButton7);
            Click(Form6->SpeedButton6);
            Answer(Form8, Form8->SpeedButton1, 2);
            Click(Form8->SpeedButton4);
            Click(Form5->SpeedButton7);
            Click(Form6->SpeedButton2);
            Answer(Form4, Form4->SpeedButton1, 2);
            Click(Form4->SpeedButton4);
            Click(Form1->SpeedButton2);
            Click(Form5->SpeedButton7);
            Click(Form6->SpeedButton5);
            Answer(Form7, Form7->SpeedButton3, 15);
            Click(Form7->SpeedButton2);
            Click(Form6->SpeedButton1);
            Check(Form1->isVisible(), u"round %1 did not come back to the welcome screen"_s.arg(round));
            if (round == 1 || round % 10 == 0 || round == rounds)
                Say(u"memory: round %1 anon-kb %2 clicks %3"_s.arg(round)
                        .arg(AnonymousMemoryKb())
                        .arg(m_clicks));
        }
        Click(Form1->SpeedButton2);
    }

    // Ends the program the way the student would, from the lectures screen.
    void End()
    {
        Say(u"children: "_s + Descendants().join(u' '));
        if (m_end == u"stop") {
            Click(Form5->SpeedButton7);
            Click(Form6->SpeedButton5);
            Click(Form7->SpeedButton4);
        } else if (m_end == u"close") {
            Form5->close();
        } else {
            Click(Form5->SpeedButton4);
            Click(Form1->SpeedButton3);
        }
    }

private:
    void Click(QWidget* button)
    {
        Check(button->isVisible(), u"%1 is not on the screen"_s.arg(button->objectName()));
        QTest::mouseClick(button, Qt::LeftButton);
        ++m_clicks;
    }

    void Answer(TTestForm* form, TSpeedButton* next, int answers)
    {
        for (int i = 0; i < answers; ++i) {
            const int choice = static_cast<int>(QRandomGenerator::global()->bounded(5)) - 1;
            if (choice >= 0)
                Click(form->RadioGroup1->Button(choice));
            Click(next);
        }
    }

    void Open(int position)
    {
        TTreeView* tree = Form5->TreeView1;
        QTreeWidgetItem* item = tree->ItemAtAbsoluteIndex(position);
        Check(item, u"no entry at %1"_s.arg(position));
        if (item->parent())
            item->parent()->setExpanded(true);
        tree->scrollToItem(item);
        WebViewBackend* view = Form5->WebBrowser1->Backend();
        bool finished = false;
        bool ok = false;
        view->SetLoadFinishedHandler([&](bool result) {
            finished = true;
            ok = result;
        });
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        ++m_clicks;
        const bool done = QTest::qWaitFor([&] { return finished; }, LoadTimeoutMs);
        view->SetLoadFinishedHandler({});
        Check(done, u"entry %1 did not finish loading"_s.arg(position));
        Check(tree->SelectedAbsoluteIndex() == position, u"entry %1 is not selected"_s.arg(position));
        // A page without a title shows none; give a titled one the moment it needs.
        (void)QTest::qWaitFor([&] { return !view->Title().isEmpty(); }, 2000);
        Say(u"load %1 ok=%2 url=%3 title=%4"_s.arg(position)
                .arg(ok ? 1 : 0)
                .arg(view->Url().toString(QUrl::FullyEncoded), view->Title()));
    }

    QString m_end;
    int m_clicks = 0;
};

// Notes and closes any message box that appears, so that nothing waits for a person.
void WatchForBoxes()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            Say(u"box: "_s + box->text());
            box->accept();
        }
    });
    timer->start(50);
}

} // namespace

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    PrepareApplication(application);
    CreateScreens(application);

    QStringList arguments = application.arguments().mid(1);
    QString end = u"exit"_s;
    if (arguments.size() >= 2 && arguments.first() == u"--end") {
        end = arguments[1];
        arguments = arguments.mid(2);
    }
    const QString command = arguments.value(0);

    SetNoticeFunction([](const QString& text) { Say(u"notice: "_s + text); });
    WatchForBoxes();

    int exitCode = 0;
    QTimer::singleShot(0, [&] {
        Driver driver(end);
        try {
            Check(QTest::qWaitForWindowExposed(Form1), u"the welcome screen did not appear"_s);
            if (command == u"lectures") {
                QList<int> positions;
                for (const QString& argument : arguments.mid(1))
                    positions << argument.toInt();
                driver.Lectures(positions);
            } else if (command == u"soak") {
                driver.Soak(arguments.value(1, u"10"_s).toInt());
            } else {
                throw Failure{u"unknown command '%1'"_s.arg(command)};
            }
            Say(u"result: ok"_s);
            driver.End();
        } catch (const Failure& failure) {
            Say(u"result: failed "_s + failure.why);
            QStringList visible;
            for (TForm* form : Application->Forms())
                if (form->isVisible())
                    visible << form->windowTitle();
            Say(u"visible: "_s + visible.join(u", "_s));
            exitCode = 1;
            Application->Terminate();
        }
    });
    application.Run();
    return exitCode;
}
