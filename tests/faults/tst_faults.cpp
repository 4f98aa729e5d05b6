#include "support/EventLoop.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The folder that holds the built program, its module and the course documents.
QString builtFolder()
{
    return QCoreApplication::applicationDirPath();
}

bool copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + u'/' + entry.fileName();
        if (entry.isDir() ? !copyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// A copy of the program as it would be installed: the executable, its module and the documents.
bool install(const QString& folder)
{
    const QString module = u"libzootechnia-webview.so"_s;
    return QDir().mkpath(folder) &&
           QFile::copy(builtFolder() + u"/zoo_driver"_s, folder + u"/zoo_driver"_s) &&
           QFile::copy(builtFolder() + u'/' + module, folder + u'/' + module) &&
           copyTree(builtFolder() + u"/Заготовки"_s, folder + u"/Заготовки"_s);
}

void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// The system's own tools, run without the sanitizer runtime that a sanitized build of the tests
// preloads: they are not built for it, and it would report their leaks as failures.
QProcessEnvironment plainEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LD_PRELOAD", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// How long one run of the driver may take: more than its own cap on a load (five minutes), so
// that a document too slow to load fails the driver's script rather than this wait.
constexpr int DriverRunTimeoutMs = 600000;

int execute(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(plainEnvironment());
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool alive(const QString& pid)
{
    QFile stat(u"/proc/%1/cmdline"_s.arg(pid));
    return stat.open(QIODevice::ReadOnly);
}

struct Run
{
    int exitCode = -1;
    QStringList lines;
    QString errors;

    // What the view said in place of a document that did not load.
    QString shown(int position) const
    {
        const QString prefix = u"shown %1: "_s.arg(position);
        for (const QString& line : lines)
            if (line.startsWith(prefix))
                return line.mid(prefix.size());
        return {};
    }
    QString load(int position) const
    {
        const QString prefix = u"load %1 "_s.arg(position);
        for (const QString& line : lines)
            if (line.startsWith(prefix))
                return line.mid(prefix.size());
        return {};
    }
    QStringList children() const
    {
        for (const QString& line : lines)
            if (line.startsWith(u"children:"))
                return line.mid(9).split(u' ', Qt::SkipEmptyParts);
        return {};
    }
    QStringList said() const
    {
        QStringList said;
        for (const QString& line : lines)
            if (line.startsWith(u"box:") || line.startsWith(u"notice:"))
                said << line;
        return said;
    }
};

// What a test does while the driver holds (started with --hold): it gets the running process and
// the program's own processes.
using HoldFunction =
    std::function<void(QProcess& driver, const QStringList& children, const QString& renderer)>;

// Runs the driver, as this user or as another one, on the test's own display.
Run drive(const QString& program, const QStringList& arguments, const QString& asUser = {},
          const QString& home = {}, const HoldFunction& whileHolding = {}, bool forbidUserNamespaces = false)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    QStringList command = QStringList{program} + arguments;
    if (!asUser.isEmpty()) {
        // A clean environment, as a user's session would have: no sandbox switch from root's.
        QStringList env{u"env"_s,
                        u"-i"_s,
                        u"HOME="_s + home,
                        u"DISPLAY="_s + environment.value(u"DISPLAY"_s),
                        u"QT_QPA_PLATFORM=xcb"_s,
                        u"PATH=/usr/bin:/bin"_s};
        if (environment.contains(u"XAUTHORITY"_s))
            env << u"XAUTHORITY="_s + home + u"/.Xauthority"_s;
        // A sanitized build runs here without its preloads: the engine's helper processes inherit
        // them, and a renderer inside the sandbox cannot start with the sanitizer runtime loaded.
        // Memory errors are still caught; leaks, without the preloaded GL driver, could not be
        // told apart from the driver's own and are left to the other cases.
        for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            if (environment.contains(QString::fromLatin1(name)))
                env << QString::fromLatin1(name) + u'=' + environment.value(QString::fromLatin1(name)) +
                           (qstrcmp(name, "ASAN_OPTIONS") == 0 ? u":detect_leaks=0"_s : QString());
        command =
            (forbidUserNamespaces
                 ? QStringList{QCoreApplication::applicationDirPath() + u"/zoo_no_user_namespaces"_s, asUser}
                 : QStringList{u"runuser"_s, u"-u"_s, asUser, u"--"_s}) +
            env + command;
        environment = plainEnvironment();
    }
    process.setProcessEnvironment(environment);
    process.start(command.first(), command.mid(1));
    Run run;
    QByteArray output;
    if (whileHolding) {
        QDeadlineTimer deadline(DriverRunTimeoutMs);
        while (!output.contains("\nholding\n") && process.state() != QProcess::NotRunning &&
               !deadline.hasExpired())
            if (process.waitForReadyRead(1000))
                output += process.readAllStandardOutput();
        if (output.contains("\nholding\n")) {
            const auto field = [&output](const QByteArray& name) {
                const qsizetype at = output.indexOf(name);
                return at < 0 ? QString()
                              : QString::fromUtf8(output.mid(at + name.size(),
                                                             output.indexOf('\n', at) - at - name.size()));
            };
            whileHolding(process, field("children:").split(u' ', Qt::SkipEmptyParts),
                         field("renderer-pid:").trimmed());
            process.write("go on\n");
        }
    }
    if (!process.waitForFinished(DriverRunTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.errors = u"timed out"_s;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    output += process.readAllStandardOutput();
    run.lines = QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
    run.errors += QString::fromUtf8(process.readAllStandardError());
    return run;
}

const QString Unprivileged = u"zoo-test"_s;

// Made the same way as for the package test.
bool ensureUnprivilegedUser()
{
    return execute(u"bash"_s, {QStringLiteral(ZOO_SOURCE_DIR "/tests/support/test-user.sh"), Unprivileged}) ==
           0;
}

// What makes a page process sandboxed: a PID namespace of its own, no way to gain privileges,
// a seccomp filter. Empty when it is, else what it lacks.
QString sandboxFaults(const QString& pid, const QString& programPid)
{
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return u"gone"_s;
    const QString text = QString::fromLatin1(status.readAll());
    QStringList faults;
    if (!text.contains(QRegularExpression(u"\\nNoNewPrivs:\\s*1\\n"_s)))
        faults << u"may gain privileges"_s;
    if (!text.contains(QRegularExpression(u"\\nSeccomp:\\s*2\\n"_s)))
        faults << u"no seccomp filter"_s;
    const auto pidNamespace = [](const QString& process) {
        char target[128] = {};
        const ssize_t length =
            ::readlink(qPrintable(u"/proc/%1/ns/pid"_s.arg(process)), target, sizeof target - 1);
        return length > 0 ? QByteArray(target, length) : QByteArray();
    };
    if (pidNamespace(pid).isEmpty() || pidNamespace(pid) == pidNamespace(programPid))
        faults << u"the program's PID namespace"_s;
    return faults.join(u", "_s);
}

bool startedWithoutSandbox(const QString& pid)
{
    QFile cmdline(u"/proc/%1/cmdline"_s.arg(pid));
    return cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains("--no-sandbox");
}

// What takes the module's place once it is removed, given its path; false where that fails.
using ModuleInItsPlace = bool (*)(const QString& module);

bool nothingInItsPlace(const QString&)
{
    return true;
}

bool moduleOfAnotherBuild(const QString& module)
{
    return QFile::copy(builtFolder() + u"/libzoo-foreign-webview.so"_s, module);
}

bool pluginOfAnotherKind(const QString& module)
{
    return QFile::copy(builtFolder() + u"/libzoo-other-webview.so"_s, module);
}

bool notALibrary(const QString& module)
{
    QFile file(module);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(4096, 'x')) == 4096;
}

} // namespace

Q_DECLARE_METATYPE(ModuleInItsPlace)

// The program started from unusual places and given broken documents: it never crashes, hangs or
// says anything itself, the engine shows its own page, and the next good document opens.
class TestFaults : public QObject
{
    Q_OBJECT
private slots:
    void documentFaults_data();
    void documentFaults();
    void executableFolder_data();
    void executableFolder();
    void startedThroughSymbolicLink();
    void folderNameNotUtf8();
    void foreignModuleInAFolderNameNotUtf8();
    void endingLeavesNoProcess_data();
    void endingLeavesNoProcess();
    void unprivilegedUser_data();
    void unprivilegedUser();
    void userNamespacesForbidden();
    void killedProgramLeavesNoEngineProcess();
    void earliestClick_data();
    void earliestClick();
    void longSession();
    void swappedLinkNeverHoldsTheProgram_data();
    void swappedLinkNeverHoldsTheProgram();
    void startUpErrorIsShownAndEndsCleanly();
    void engineModuleFaults_data();
    void engineModuleFaults();

private:
    static void expectClean(const Run& run, bool testsAnswered = false);
};

void TestFaults::expectClean(const Run& run, bool testsAnswered)
{
    QVERIFY2(run.errors.isEmpty() || !run.errors.contains(u"timed out"_s), qPrintable(run.errors));
    QVERIFY2(run.lines.contains(u"result: ok"_s), qPrintable(run.lines.join(u'\n') + u'\n' + run.errors));
    // The program says nothing of its own: no error box, and messages only where tests were answered.
    const QStringList said = run.said();
    if (testsAnswered) {
        QCOMPARE(said.filter(u"box:"_s), QStringList());
        QVERIFY(!said.isEmpty());
    } else {
        QCOMPARE(said, QStringList());
    }
    QCOMPARE(run.exitCode, 0);
    // No page process died under the student's eyes.
    QCOMPARE(run.lines.filter(u"renderer:"_s), QStringList());
    // Nothing of the program or its engine outlives it.
    for (const QString& pid : run.children())
        QVERIFY2(QTest::qWaitFor([&] { return !alive(pid); }, EventTimeoutMs),
                 qPrintable(u"process %1 left"_s.arg(pid)));
}

void TestFaults::documentFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("loads");
    // What the view says instead of a document that does not load; %1 is the program's folder.
    QTest::addColumn<QString>("says");
    // The folder is named, where it should be.
    QTest::newRow("folder missing") << u"no-folder"_s << false
                                    << u"Папки с документами курса нет на месте: %1/Заготовки."_s;
    QTest::newRow("document missing")
        << u"missing"_s << false << u"Документа «Лекция3.htm» нет в папке курса."_s;
    QTest::newRow("empty document") << u"empty"_s << true << QString();
    QTest::newRow("binary garbage") << u"garbage"_s << true << QString();
    QTest::newRow("very large document") << u"large"_s << true << QString();
    QTest::newRow("Windows-1251 document") << u"cp1251"_s << true << QString();
    QTest::newRow("document that is a pipe")
        << u"pipe"_s << false << u"«Лекция3.htm» — не документ, а особый файл системы"_s;
    QTest::newRow("document that is a link out of the folder")
        << u"link-out"_s << false << u"Документ «Лекция3.htm» находится вне папки курса"_s;
}

void TestFaults::documentFaults()
{
    QFETCH(QString, fault);
    QFETCH(bool, loads);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"program"_s);
    QVERIFY(install(folder));
    const QString lecture3 = folder + u"/Заготовки/Лекция3.htm"_s;
    QString expectedTitle;
    if (fault == u"no-folder") {
        QVERIFY(QDir(folder + u"/Заготовки"_s).removeRecursively());
    } else if (fault == u"missing") {
        QVERIFY(QFile::remove(lecture3));
    } else if (fault == u"empty") {
        write(lecture3, {});
    } else if (fault == u"garbage") {
        QByteArray bytes(256 * 1024, '\0');
        QRandomGenerator generator(7);
        for (char& byte : bytes)
            byte = static_cast<char>(generator.bounded(256));
        write(lecture3, bytes);
    } else if (fault == u"large") {
        QByteArray page = "<!doctype html><meta charset=\"utf-8\"><title>Большая лекция</title>";
        const QByteArray paragraph =
            u"<p>Зоотехния — наука о разведении, кормлении и содержании животных.</p>\n"_s.toUtf8();
        page.reserve(32 * 1024 * 1024);
        while (page.size() < 30 * 1024 * 1024)
            page += paragraph;
        write(lecture3, page);
        expectedTitle = u"Большая лекция"_s;
    } else if (fault == u"cp1251") {
        const QString page =
            u"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"
            u"<title>Лекция в кодировке 1251</title></head><body><p>Одомашнивание</p></body></html>"_s;
        QStringEncoder cp1251("windows-1251");
        QVERIFY(cp1251.isValid());
        const QByteArray bytes = cp1251.encode(page);
        write(lecture3, bytes);
        expectedTitle = u"Лекция в кодировке 1251"_s;
    } else if (fault == u"pipe") {
        // Nobody ever writes into it: opened, it would hold whoever reads it for good.
        QVERIFY(QFile::remove(lecture3));
        QVERIFY(::mkfifo(QFile::encodeName(lecture3).constData(), 0644) == 0);
    } else if (fault == u"link-out") {
        write(dir.filePath(u"secret.htm"_s), "<title>Чужой документ</title>");
        QVERIFY(QFile::remove(lecture3));
        QVERIFY(QFile::link(dir.filePath(u"secret.htm"_s), lecture3));
    }

    // A document that held the program would never end its load: the driver's script fails.
    const Run run = drive(folder + u"/zoo_driver"_s, {u"lectures"_s, u"3"_s, u"1"_s, u"10"_s});
    expectClean(run);
    QVERIFY2(run.load(3).startsWith(loads ? u"ok=1"_s : u"ok=0"_s), qPrintable(run.load(3)));
    if (!says.isEmpty())
        QVERIFY2(run.shown(3).contains(says.arg(folder)), qPrintable(run.shown(3)));
    QVERIFY2(run.load(3).contains(QUrl::fromLocalFile(lecture3).toString(QUrl::FullyEncoded)),
             qPrintable(run.load(3)));
    // What does not load is said in Russian, by the view itself: no engine page in English.
    if (!loads)
        QVERIFY2(run.load(3).endsWith(u"title=Документ не открывается"_s), qPrintable(run.load(3)));
    if (!expectedTitle.isEmpty())
        QVERIFY2(run.load(3).endsWith(u"title="_s + expectedTitle), qPrintable(run.load(3)));
    // The program goes on: the next document opens, or, with no folder at all, fails as cleanly.
    QVERIFY2(run.load(1).startsWith(fault == u"no-folder" ? u"ok=0"_s : u"ok=1"_s), qPrintable(run.load(1)));
    // The folder's own entry lists it, or names it where it is missing.
    QVERIFY2(run.load(10).startsWith(fault == u"no-folder" ? u"ok=0"_s : u"ok=1"_s),
             qPrintable(run.load(10)));
    if (fault == u"no-folder")
        QVERIFY2(run.shown(10).contains(says.arg(folder)), qPrintable(run.shown(10)));
}

void TestFaults::executableFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("spaces") << u"Учебные программы/Основы зоотехнии"_s;
    QTest::newRow("#") << u"Курс #2"_s;
    QTest::newRow("%") << u"Курс 100% %41%2e"_s;
    QTest::newRow("?") << u"Курс?a=b"_s;
    QTest::newRow("Cyrillic") << u"Зоотехния"_s;
    QStringList deep;
    for (int i = 1; i <= 8; ++i)
        deep << u"Очень длинное имя папки номер %1"_s.arg(i);
    QTest::newRow("path over 200 characters") << deep.join(u'/');
}

void TestFaults::executableFolder()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString folder = dir.filePath(name);
    QVERIFY(install(folder));
    const Run run = drive(folder + u"/zoo_driver"_s, {u"lectures"_s, u"1"_s, u"10"_s});
    expectClean(run);
    const QString lecture1 =
        QUrl::fromLocalFile(folder + u"/Заготовки/Лекция1.htm"_s).toString(QUrl::FullyEncoded);
    QVERIFY2(run.load(1).startsWith(u"ok=1 url="_s + lecture1 + u' '), qPrintable(run.load(1)));
    QVERIFY(!run.load(1).endsWith(u"title="_s));
    const QString listing = QUrl::fromLocalFile(folder + u"/Заготовки/"_s).toString(QUrl::FullyEncoded);
    QVERIFY2(run.load(10).startsWith(u"ok=1 url="_s + listing + u' '), qPrintable(run.load(10)));
}

void TestFaults::startedThroughSymbolicLink()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"lib/zootechnia"_s);
    QVERIFY(install(folder));
    QVERIFY(QDir().mkpath(dir.filePath(u"bin"_s)));
    const QString link = dir.filePath(u"bin/zootechnia"_s);
    QVERIFY(QFile::link(folder + u"/zoo_driver"_s, link));
    const Run run = drive(link, {u"lectures"_s, u"1"_s});
    expectClean(run);
    const QString lecture1 =
        QUrl::fromLocalFile(folder + u"/Заготовки/Лекция1.htm"_s).toString(QUrl::FullyEncoded);
    QVERIFY2(run.load(1).startsWith(u"ok=1 url="_s + lecture1 + u' '), qPrintable(run.load(1)));
}

// A copy of the program in a folder whose name has a byte that is not UTF-8, which no text names
// exactly: an archive unpacked with the wrong code page. The tests reach the program through a
// link of a plain name.
struct NotUtf8Install
{
    QTemporaryDir dir;
    QByteArray root = QFile::encodeName(dir.path());
    QByteArray folder = root + "/\xcf\xf0\xee\xe3\xf0\xe0\xec\xec\xe0 \xff";
    QString start = dir.filePath(u"start"_s);

    bool make()
    {
        if (!install(dir.filePath(u"program"_s)) ||
            ::rename((root + "/program").constData(), folder.constData()) != 0)
            return false;
        m_renamed = true;
        return ::symlink((folder + "/zoo_driver").constData(), (root + "/start").constData()) == 0;
    }
    // Puts that file in the module's place, through a name of its own beside the folder.
    bool replaceModule(const QString& file)
    {
        const QByteArray module = folder + "/libzootechnia-webview.so";
        return ::unlink(module.constData()) == 0 && QFile::copy(file, dir.filePath(u"replacement.so"_s)) &&
               ::rename((root + "/replacement.so").constData(), module.constData()) == 0;
    }
    // Named back, so that the temporary folder can be removed.
    ~NotUtf8Install()
    {
        if (m_renamed)
            ::rename(folder.constData(), (root + "/program").constData());
    }

private:
    bool m_renamed = false;
};

void TestFaults::folderNameNotUtf8()
{
    NotUtf8Install program;
    QVERIFY(program.make());
    const Run run = drive(program.start, {u"lectures"_s, u"1"_s, u"10"_s});
    expectClean(run);
    // The view opens the documents where they are, by their bytes.
    const QString documents =
        u"file://"_s +
        QString::fromLatin1((program.folder + QFile::encodeName(u"/Заготовки/"_s)).toPercentEncoding("/"));
    const QString lecture1 = documents + QString::fromLatin1(QUrl::toPercentEncoding(u"Лекция1.htm"_s));
    QVERIFY2(run.load(1).startsWith(u"ok=1 url="_s + lecture1 + u' '), qPrintable(run.load(1)));
    QVERIFY(!run.load(1).endsWith(u"title="_s));
    QVERIFY2(run.load(10).startsWith(u"ok=1 url="_s + documents + u' '), qPrintable(run.load(10)));
}

void TestFaults::foreignModuleInAFolderNameNotUtf8()
{
    // Read without Qt's loader, a module of another build is still refused before any of its
    // code runs.
    NotUtf8Install program;
    QVERIFY(program.make());
    QVERIFY(program.replaceModule(builtFolder() + u"/libzoo-foreign-webview.so"_s));
    const QString ran = program.dir.filePath(u"module-ran"_s);
    qputenv("ZOO_FOREIGN_MODULE_RAN", QFile::encodeName(ran));
    const Run run = drive(program.start, {u"try-lectures"_s});
    qunsetenv("ZOO_FOREIGN_MODULE_RAN");
    QVERIFY2(!QFileInfo::exists(ran), "the refused module's code ran");
    QVERIFY2(run.lines.contains(u"lectures: refused once shown"_s), qPrintable(run.lines.join(u'\n')));
    const QStringList boxes = run.said().filter(u"box:"_s);
    QCOMPARE(boxes.size(), 1);
    // The box names the folder as best a text can.
    QVERIFY2(boxes.first().startsWith(
                 u"box: Модуль просмотра лекций %1"_s.arg(QFile::decodeName(program.folder))) &&
                 boxes.first().contains(u"из другой сборки программы (сборка другая-сборка"_s),
             qPrintable(boxes.first()));
    QCOMPARE(run.exitCode, 0);
}

void TestFaults::endingLeavesNoProcess_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("Выход") << u"exit"_s;
    QTest::newRow("Закончить тестирование") << u"stop"_s;
    QTest::newRow("close box of the lectures screen") << u"close"_s;
}

void TestFaults::endingLeavesNoProcess()
{
    QFETCH(QString, end);
    const Run run = drive(builtFolder() + u"/zoo_driver"_s, {u"--end"_s, end, u"lectures"_s, u"1"_s});
    expectClean(run);
    QVERIFY2(!run.children().isEmpty(), "the engine ran helper processes");
}

void TestFaults::unprivilegedUser_data()
{
    // What the user may not read: nothing, the course folder, or the lecture.
    QTest::addColumn<QString>("unreadable");
    QTest::newRow("sandbox on") << QString();
    QTest::newRow("folder the user may not read") << u"Заготовки"_s;
    QTest::newRow("lecture the user may not read") << u"Заготовки/Лекция1.htm"_s;
}

// A copy of the program that the unprivileged user may run, with a home of its own.
struct UserInstall
{
    QTemporaryDir dir;
    QString folder = dir.filePath(u"program"_s);
    QString home = dir.filePath(u"home"_s);

    bool make()
    {
        if (!ensureUnprivilegedUser() || ::chmod(QFile::encodeName(dir.path()).constData(), 0755) != 0 ||
            !install(folder) || !QDir().mkpath(home) ||
            execute(u"chown"_s, {u"-R"_s, Unprivileged, home}) != 0 ||
            execute(u"chmod"_s, {u"-R"_s, u"a+rX"_s, folder}) != 0)
            return false;
        if (qEnvironmentVariableIsSet("XAUTHORITY"))
            return QFile::copy(qEnvironmentVariable("XAUTHORITY"), home + u"/.Xauthority"_s) &&
                   execute(u"chown"_s, {Unprivileged, home + u"/.Xauthority"_s}) == 0;
        return true;
    }
};

void TestFaults::unprivilegedUser()
{
    QFETCH(QString, unreadable);
    if (::geteuid() != 0)
        QSKIP("switching to an unprivileged user needs root");
    UserInstall program;
    QVERIFY(program.make());
    const bool readable = unreadable.isEmpty();
    if (!readable)
        QVERIFY(::chmod(QFile::encodeName(program.folder + u'/' + unreadable).constData(), 0) == 0);

    QString renderer;
    QString rendererFaults = u"not looked at"_s;
    QStringList unsandboxed;
    const Run run =
        drive(program.folder + u"/zoo_driver"_s, {u"--hold"_s, u"lectures"_s, u"1"_s}, Unprivileged,
              program.home, [&](QProcess& driver, const QStringList& children, const QString& pid) {
                  renderer = pid;
                  rendererFaults = sandboxFaults(pid, QString::number(driver.processId()));
                  for (const QString& child : children)
                      if (startedWithoutSandbox(child))
                          unsandboxed << child;
              });
    expectClean(run);
    QVERIFY2(run.load(1).startsWith(readable ? u"ok=1"_s : u"ok=0"_s), qPrintable(run.load(1)));
    // Said to be unreadable, neither missing nor an error of the engine's.
    if (!readable)
        QVERIFY2(run.shown(1).contains(u"не удаётся прочитать: нет прав на чтение"_s),
                 qPrintable(run.shown(1)));
    // The engine's sandbox stayed on, and every page process runs inside it.
    QVERIFY2(!run.errors.contains(u"песочница"_s), qPrintable(run.errors));
    QVERIFY2(!run.errors.contains(u"--no-sandbox"_s), qPrintable(run.errors));
    QVERIFY2(renderer.toInt() > 0, qPrintable(run.lines.join(u'\n')));
    QCOMPARE(rendererFaults, QString());
    QCOMPARE(unsandboxed, QStringList());
}

void TestFaults::userNamespacesForbidden()
{
    if (::geteuid() != 0)
        QSKIP("forbidding user namespaces needs root");
    UserInstall program;
    QVERIFY(program.make());
    // Forbidden for this run, as some systems do for good.
    const Run run =
        drive(program.folder + u"/zoo_driver"_s, {u"try-lectures"_s}, Unprivileged, program.home, {}, true);

    // Not the engine ending the program at the first page: the student is told why and what
    // the administrator can do, stays on the welcome screen, and the program goes on.
    QVERIFY2(run.lines.contains(u"result: ok"_s), qPrintable(run.lines.join(u'\n') + run.errors));
    QVERIFY(run.lines.contains(u"lectures: refused before shown"_s));
    const QStringList boxes = run.said().filter(u"box:"_s);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains(u"пространства имён"_s) && boxes.first().contains(u"sysctl"_s),
             qPrintable(boxes.first()));
    QCOMPARE(run.exitCode, 0);
}

void TestFaults::earliestClick_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("opens");
    QTest::newRow("«Начать Занятие»") << u"startButton"_s << u"Лекции, Лабораторные"_s;
    QTest::newRow("«О Программе»") << u"aboutButton"_s << u"О программе"_s;
}

void TestFaults::earliestClick()
{
    // The screens behind the welcome screen are made once it is painted; a click before that
    // finds them made all the same, in their order, and opens its screen.
    QFETCH(QString, button);
    QFETCH(QString, opens);
    const Run run = drive(builtFolder() + u"/zoo_driver"_s, {u"earliest-click"_s, button});
    expectClean(run);
    QVERIFY2(run.lines.contains(u"made before the click: 1 screens"_s), qPrintable(run.lines.join(u'\n')));
    QVERIFY2(
        run.lines.contains(u"made: Добро пожаловать !, О программе, Лекции, Лабораторные, Тестовые Занятие, "
                           u"Тест, Тест, Тест"_s),
        qPrintable(run.lines.join(u'\n')));
    QVERIFY2(run.lines.contains(u"on view: "_s + opens), qPrintable(run.lines.join(u'\n')));
}

void TestFaults::killedProgramLeavesNoEngineProcess()
{
    QStringList children;
    const Run run = drive(builtFolder() + u"/zoo_driver"_s, {u"--hold"_s, u"lectures"_s, u"1"_s}, {}, {},
                          [&](QProcess& driver, const QStringList& processes, const QString&) {
                              children = processes;
                              ::kill(static_cast<pid_t>(driver.processId()), SIGKILL);
                          });
    QVERIFY2(!children.isEmpty(), qPrintable(run.lines.join(u'\n')));
    QCOMPARE(run.exitCode, -1);
    for (const QString& pid : children)
        QVERIFY2(QTest::qWaitFor([&] { return !alive(pid); }, EventTimeoutMs),
                 qPrintable(u"process %1 left"_s.arg(pid)));
}

void TestFaults::longSession()
{
    // A shorter session than the full one of the README: enough to see memory settle.
    const int rounds = qEnvironmentVariableIntValue("ZOO_SOAK_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("ZOO_SOAK_ROUNDS")
                           : 20;
    const Run run = drive(builtFolder() + u"/zoo_driver"_s, {u"soak"_s, QString::number(rounds)});
    expectClean(run, true);
    QList<qint64> memory;
    for (const QString& line : run.lines)
        if (line.startsWith(u"memory:"))
            memory << line.section(u' ', 4, 4).toLongLong();
    QVERIFY(memory.size() >= 3);
    qInfo("%s", qPrintable(run.lines.filter(u"memory:"_s).join(u"; "_s)));
#if !defined(__SANITIZE_ADDRESS__)
    // After the first rounds have warmed everything up, memory stays flat. (Under the address
    // sanitizer freed memory is held back on purpose, so the figure only grows there.)
    const qint64 warm = memory[1];
    QVERIFY2(memory.last() <= warm + warm / 4,
             qPrintable(u"%1 kB after warm-up, %2 kB at the end"_s.arg(warm).arg(memory.last())));
#endif
}

void TestFaults::swappedLinkNeverHoldsTheProgram_data()
{
    // What the lecture's link is swapped with, again and again.
    QTest::addColumn<QString>("swappedWith");
    // A pipe nobody writes into: opened to be read, it would hold the program for good.
    QTest::newRow("a pipe") << u"pipe"_s;
    // A file outside the folder: never to be opened, by the program or by its engine.
    QTest::newRow("a file outside") << u"outside"_s;
}

void TestFaults::swappedLinkNeverHoldsTheProgram()
{
    // A process that writes into the course folder swaps the link "Лекция3.htm" between the
    // lecture and something else as fast as it can, while the student opens Лекция1 and Лекция3
    // in turn (50 times each in CI; ZOO_SWAP_OPENINGS=200 for the full run). The script ends,
    // every document opening or refused, and «Выход» then ends the program by itself, not by its
    // exit guard.
    QFETCH(QString, swappedWith);
    const int openings = qEnvironmentVariableIntValue("ZOO_SWAP_OPENINGS") > 0
                             ? qEnvironmentVariableIntValue("ZOO_SWAP_OPENINGS")
                             : 50;
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"program"_s);
    QVERIFY(install(folder));
    const QByteArray link = QFile::encodeName(folder + u"/Заготовки/Лекция3.htm"_s);
    QVERIFY(::rename(link.constData(),
                     QFile::encodeName(folder + u"/Заготовки/Лекция3 (текст).htm"_s).constData()) == 0);
    QByteArray other;
    if (swappedWith == u"pipe") {
        QVERIFY(::mkfifo(QFile::encodeName(folder + u"/Заготовки/канал"_s).constData(), 0644) == 0);
        other = "канал";
    } else {
        write(dir.filePath(u"чужой.htm"_s), "<title>Чужой документ</title>");
        other = "../../чужой.htm";
    }
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    const auto closeWatch = qScopeGuard([&] { ::close(watch); });
    if (swappedWith == u"outside")
        QVERIFY(::inotify_add_watch(watch, QFile::encodeName(dir.filePath(u"чужой.htm"_s)).constData(),
                                    IN_OPEN) >= 0);

    const QByteArray next = link + ".next";
    std::atomic<bool> stop = false;
    std::atomic<qint64> swaps = 0;
    std::thread swapper([&] {
        for (bool lecture = true; !stop; lecture = !lecture) {
            ::unlink(next.constData());
            if (::symlink(lecture ? "Лекция3 (текст).htm" : other.constData(), next.constData()) == 0 &&
                ::rename(next.constData(), link.constData()) == 0)
                ++swaps;
        }
    });
    const auto stopSwapping = qScopeGuard([&] {
        stop = true;
        if (swapper.joinable())
            swapper.join();
    });
    QStringList arguments{u"--hold"_s, u"lectures"_s};
    for (int i = 0; i < openings; ++i)
        arguments << u"1"_s << u"3"_s;
    QElapsedTimer ending;
    const Run run = drive(folder + u"/zoo_driver"_s, arguments, {}, {},
                          [&](QProcess&, const QStringList&, const QString&) {
                              stop = true;
                              swapper.join();
                              ending.start();
                          });
    const qint64 endedMs = ending.isValid() ? ending.elapsed() : -1;
    expectClean(run);
    QCOMPARE(run.lines.filter(u"load "_s).size(), 2 * openings);
    QVERIFY2(!run.errors.contains(u"завершение заняло слишком много времени"_s), qPrintable(run.errors));
    int opened = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = ::read(watch, events, sizeof events)) > 0;)
        for (ssize_t at = 0; at < got;
             at += ssize_t(sizeof(inotify_event)) + reinterpret_cast<inotify_event*>(events + at)->len)
            ++opened;
    QCOMPARE(opened, 0);
    const QStringList refused = run.lines.filter(QRegularExpression(u"^load 3 ok=0"_s));
    qInfo("%d openings of each; %lld swaps; Лекция3 refused %lld times; «Выход» ended the program in %lld ms",
          openings, qint64(swaps), qint64(refused.size()), endedMs);
}

void TestFaults::startUpErrorIsShownAndEndsCleanly()
{
    const Run run = drive(builtFolder() + u"/zoo_startup_failure"_s, {});
    QCOMPARE(run.exitCode, 0);
    // The title, the message with its full stop, and the stop icon (QMessageBox::Critical).
    QCOMPARE(run.lines, QStringList{u"box: zoo_startup_failure|Не удалось создать экран.|3"_s});
}

void TestFaults::engineModuleFaults_data()
{
    QTest::addColumn<ModuleInItsPlace>("inItsPlace");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("outcome");
    // Found out before the switch: the box comes over the welcome screen, which stays.
    QTest::newRow("module missing") << &nothingInItsPlace
                                    << u"box: Не удалось загрузить модуль просмотра лекций: файла "_s
                                    << u"lectures: refused before shown"_s;
    // Found out once the module is being loaded, after the lectures screen has appeared: the
    // student is back on the welcome screen, and the box comes over it. A module of another
    // build, or of another kind, is refused by its metadata: none of its code runs.
    QTest::newRow("module of another build")
        << &moduleOfAnotherBuild << u"из другой сборки программы (сборка другая-сборка"_s
        << u"lectures: refused once shown"_s;
    QTest::newRow("plugin of another kind")
        << &pluginOfAnotherKind << u"из другой сборки программы (сборка неизвестная"_s
        << u"lectures: refused once shown"_s;
    QTest::newRow("module that is not a library")
        << &notALibrary << u"box: Не удалось загрузить модуль просмотра лекций: "_s
        << u"lectures: refused once shown"_s;
}

void TestFaults::engineModuleFaults()
{
    QFETCH(ModuleInItsPlace, inItsPlace);
    QFETCH(QString, said);
    QFETCH(QString, outcome);
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"program"_s);
    QVERIFY(install(folder));
    const QString module = folder + u"/libzootechnia-webview.so"_s;
    QVERIFY(QFile::remove(module));
    QVERIFY(inItsPlace(module));
    // A module that runs any of its code, even a static initialiser, leaves this file.
    const QString ran = dir.filePath(u"module-ran"_s);
    qputenv("ZOO_FOREIGN_MODULE_RAN", QFile::encodeName(ran));
    const Run run = drive(folder + u"/zoo_driver"_s, {u"try-lectures"_s});
    qunsetenv("ZOO_FOREIGN_MODULE_RAN");
    QVERIFY2(!QFileInfo::exists(ran), "the refused module's code ran");
    // The student is told why, is on the welcome screen, and the program goes on normally.
    QVERIFY2(run.lines.contains(u"result: ok"_s), qPrintable(run.lines.join(u'\n') + run.errors));
    QVERIFY2(run.lines.contains(outcome), qPrintable(run.lines.join(u'\n')));
    const QStringList boxes = run.said().filter(u"box:"_s);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains(said), qPrintable(boxes.first()));
    QCOMPARE(run.exitCode, 0);
}

QTEST_GUILESS_MAIN(TestFaults)
#include "tst_faults.moc"
