#include "files/RegularFile.h"
#include "webview/CourseRules.h"

#include "files/FilePaths.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using Place = CourseRules::Place;

Q_DECLARE_METATYPE(CourseRules::Place)

// What the view may open, judged on a folder of files whose names are bytes, with links out of it
// and files that are no documents.
class TestCourseRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void judgesByTheBytes_data();
    void judgesByTheBytes();
    void fetchesDocumentsAndDataOnly();
    void showsByTheRealPlace_data();
    void showsByTheRealPlace();
    void swappedLinkNeverOpensOutside();
    void unreadableIsToldApart_data();
    void unreadableIsToldApart();
    void listingShowsNamesThatAreNotUtf8();
    void listingReadsNothingThroughALinkOut();
    void pipeReaderIsLetGo_data();
    void pipeReaderIsLetGo();
    void printFileNameIsPlain_data();
    void printFileNameIsPlain();

private:
    // A path under the temporary folder, as bytes.
    QByteArray at(const QByteArray& relative) const { return m_root + '/' + relative; }
    void makeFile(const QByteArray& relative, qint64 size = 10);
    void makeFolder(const QByteArray& relative) { QVERIFY(::mkdir(at(relative).constData(), 0755) == 0); }
    void makeLink(const QByteArray& relative, const QByteArray& target)
    {
        QVERIFY(::symlink(target.constData(), at(relative).constData()) == 0);
    }

    QTemporaryDir m_dir;
    QByteArray m_root;
    QByteArray m_course;
    CourseRules m_rules;
};

void TestCourseRules::makeFile(const QByteArray& relative, qint64 size)
{
    const int descriptor = ::open(at(relative).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(descriptor >= 0);
    QVERIFY(::ftruncate(descriptor, size) == 0); // sparse: a large file costs no disk
    ::close(descriptor);
}

void TestCourseRules::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_root = QFile::encodeName(QDir(m_dir.path()).canonicalPath());
    makeFolder("Курс");
    m_course = at("Курс");
    makeFile("outside.htm");
    makeFile("Курс/lecture.htm");
    makeFolder("Курс/Рисунки");
    makeFile("Курс/Рисунки/cow.svg");
    // Names that are not UTF-8: a document, a folder with a document, and a way out.
    makeFile("Курс/\xff.htm");
    makeFolder("Курс/\xfe");
    makeFile("Курс/\xfe/a.htm");
    makeLink("Курс/\xff", "/");
    makeLink("Курс/\xfd.htm", m_root + "/outside.htm");
    makeLink("Курс/inside.htm", "lecture.htm");
    makeLink("Курс/ext.htm", "../outside.htm");
    makeLink("Курс/dangling.htm", "nowhere.htm");
    QVERIFY(::mkfifo(at("Курс/pipe.htm").constData(), 0644) == 0);
    makeFile("Курс/manual.pdf");
    makeLink("Курс/lecture-link.pdf", "lecture.htm");
    makeLink("Курс/manual-link.htm", "manual.pdf");
    makeLink("Курс/pipe-link", "pipe.htm");
    makeLink("Курс/to-pipe.htm", "pipe.htm");
    makeLink("Курс/null.htm", "/dev/null");
    makeFile("Курс/large.htm", CourseRules::MaxDocumentBytes + 1);
    makeFile("Курс/just-fits.htm", CourseRules::MaxDocumentBytes);
    m_rules.setFolder(QUrl::fromLocalFile(QFile::decodeName(m_course) + u'/'));
}

void TestCourseRules::cleanupTestCase()
{
    // Names that are not UTF-8 are beyond QDir's removal; a folder nobody may read, beyond any.
    ::chmod(at("Курс/Закрытая").constData(), 0755);
    std::filesystem::remove_all(std::string(m_root.constData(), m_root.size()));
}

void TestCourseRules::judgesByTheBytes_data()
{
    QTest::addColumn<QString>("address"); // relative to the course folder's address
    QTest::addColumn<Place>("place");
    QTest::newRow("document") << u"lecture.htm"_s << Place::Document;
    QTest::newRow("picture in a folder") << u"Рисунки/cow.svg"_s << Place::Document;
    QTest::newRow("the folder") << QString() << Place::Folder;
    QTest::newRow("a folder in it") << u"Рисунки/"_s << Place::Folder;
    QTest::newRow("missing") << u"nothing.htm"_s << Place::Missing;
    QTest::newRow("in a missing folder") << u"nothing/lecture.htm"_s << Place::Missing;
    QTest::newRow("above") << u"../outside.htm"_s << Place::Outside;
    QTest::newRow("the folder above") << u"../"_s << Place::Outside;
    QTest::newRow("link inside") << u"inside.htm"_s << Place::Document;
    QTest::newRow("link to a file outside") << u"ext.htm"_s << Place::Outside;
    QTest::newRow("dangling link") << u"dangling.htm"_s << Place::Missing;
    QTest::newRow("pipe") << u"pipe.htm"_s << Place::NotAFile;
    QTest::newRow("link to a pipe") << u"to-pipe.htm"_s << Place::NotAFile;
    QTest::newRow("link to a device") << u"null.htm"_s << Place::Outside;
    QTest::newRow("too large") << u"large.htm"_s << Place::TooLarge;
    QTest::newRow("just fits") << u"just-fits.htm"_s << Place::Document;
    // Every byte that is not UTF-8 on its own, as a name's first byte.
    QTest::newRow("0xFF document") << u"%FF.htm"_s << Place::Document;
    QTest::newRow("0xFE folder") << u"%FE/"_s << Place::Folder;
    QTest::newRow("0xFE folder's document") << u"%FE/a.htm"_s << Place::Document;
    QTest::newRow("0xFF link to the root, a system file") << u"%FF/etc/passwd"_s << Place::Outside;
    QTest::newRow("0xFF link to the root, itself") << u"%FF/"_s << Place::Outside;
    QTest::newRow("0xFD link to a file outside") << u"%FD.htm"_s << Place::Outside;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        if (byte == 0xFD || byte == 0xFE || byte == 0xFF)
            continue;
        QTest::addRow("0x%X missing", byte) << u"%%1.htm"_s.arg(byte, 2, 16) << Place::Missing;
    }
    QTest::newRow("double encoded") << u"%25FF/etc/passwd"_s << Place::Missing;
    QTest::newRow("overlong dots") << u"%C0%AE%C0%AE/outside.htm"_s << Place::Missing;
    QTest::newRow("overlong slash") << u"%C0%AFetc%C0%AFpasswd"_s << Place::Missing;
}

void TestCourseRules::judgesByTheBytes()
{
    QFETCH(QString, address);
    QFETCH(Place, place);
    const QUrl folder = urlOfPath(m_course + '/');
    const QUrl url = folder.resolved(QUrl(address, QUrl::StrictMode));
    QVERIFY2(url.isValid() && url.isLocalFile(), qPrintable(url.toString()));
    QCOMPARE(m_rules.judge(url), place);
    QCOMPARE(m_rules.mayFetch(url), place == Place::Document);
}

void TestCourseRules::fetchesDocumentsAndDataOnly()
{
    QVERIFY(m_rules.mayFetch(QUrl(u"data:image/png;base64,AAAA"_s)));
    QVERIFY(m_rules.mayFetch(QUrl::fromLocalFile(QFile::decodeName(m_course) + u"/lecture.htm"_s)));
    for (const QString& address : {u"http://127.0.0.1/lecture.htm"_s,
                                   u"file://example.org"_s + QFile::decodeName(m_course) + u"/lecture.htm"_s,
                                   u"file:///etc/passwd"_s, u"qrc:/lecture.htm"_s}) {
        QVERIFY2(!m_rules.mayFetch(QUrl(address)), qPrintable(address));
        QCOMPARE(m_rules.judge(QUrl(address)), Place::Outside);
    }
    // With no folder, nothing at all, and the missing folder is told apart from a missing document.
    CourseRules none;
    none.setFolder(QUrl::fromLocalFile(QFile::decodeName(m_root) + u"/Нет такой папки"_s));
    const QUrl lecture = QUrl::fromLocalFile(QFile::decodeName(m_course) + u"/lecture.htm"_s);
    QCOMPARE(none.judge(lecture), Place::NoFolder);
    QVERIFY(!none.mayFetch(lecture));
}

void TestCourseRules::showsByTheRealPlace_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<Place>("place");
    QTest::newRow("a page") << QByteArray("lecture.htm") << Place::Document;
    QTest::newRow("a PDF") << QByteArray("manual.pdf") << Place::NotShown;
    // The engine is sent where a link really leads, and shows what is there.
    QTest::newRow("a link named as a PDF, to a page") << QByteArray("lecture-link.pdf") << Place::Document;
    QTest::newRow("a link named as a page, to a PDF") << QByteArray("manual-link.htm") << Place::NotShown;
    QTest::newRow("a link with no telling name, to a pipe") << QByteArray("pipe-link") << Place::NotAFile;
}

void TestCourseRules::showsByTheRealPlace()
{
    QFETCH(QByteArray, name);
    QFETCH(Place, place);
    QByteArray real;
    QCOMPARE(m_rules.judgeToShow(urlOfPath(at("Курс/" + name)), &real), place);
    QCOMPARE(real, realPlace(at("Курс/" + name)));
}

// The kernel's count of every opening of a file, by anyone.
class OpenCount
{
public:
    explicit OpenCount(const QByteArray& path) : m_descriptor(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        ::inotify_add_watch(m_descriptor, path.constData(), IN_OPEN);
    }
    ~OpenCount() { ::close(m_descriptor); }
    int count()
    {
        alignas(inotify_event) char events[4096];
        for (ssize_t got; (got = ::read(m_descriptor, events, sizeof events)) > 0;)
            for (ssize_t at = 0; at < got;
                 at += ssize_t(sizeof(inotify_event)) + reinterpret_cast<inotify_event*>(events + at)->len)
                ++m_count;
        return m_count;
    }

private:
    int m_descriptor;
    int m_count = 0;
};

void TestCourseRules::swappedLinkNeverOpensOutside()
{
    // A process that writes into the course folder swaps a link between a lecture and a file
    // outside, as fast as it can, while the view judges the link again and again: whatever the
    // link says at the moment, only the place just judged is ever opened, never the file outside.
    makeFile("swap-outside.htm");
    OpenCount outside(at("swap-outside.htm"));
    const QByteArray link = at("Курс/swap.htm");
    const QByteArray next = link + ".next";
    std::atomic<bool> stop = false;
    std::thread swapper([&] {
        for (bool in = true; !stop; in = !in) {
            ::unlink(next.constData());
            if (::symlink(in ? "lecture.htm" : "../swap-outside.htm", next.constData()) == 0)
                ::rename(next.constData(), link.constData());
        }
    });
    const auto stopSwapping = qScopeGuard([&] {
        stop = true;
        swapper.join();
        ::unlink(link.constData());
        ::unlink(next.constData());
    });
    int documents = 0;
    int outsides = 0;
    for (int i = 0; i < 20000; ++i) {
        const Place place = m_rules.judgeToShow(urlOfPath(link));
        documents += place == Place::Document;
        outsides += place == Place::Outside;
    }
    QVERIFY2(documents > 0 && outsides > 0, "the swap never fell between two judgements");
    QCOMPARE(outside.count(), 0);
}

void TestCourseRules::unreadableIsToldApart_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<Place>("place");
    QTest::newRow("a document nobody may read") << QByteArray("closed.htm") << Place::Unreadable;
    QTest::newRow("a folder nobody may read") << QByteArray("Закрытая/") << Place::Unreadable;
    QTest::newRow("a document in it") << QByteArray("Закрытая/a.htm") << Place::Unreadable;
    QTest::newRow("a readable document beside them") << QByteArray("lecture.htm") << Place::Document;
}

void TestCourseRules::unreadableIsToldApart()
{
    // Judged by a user who may not read them: root reads everything, so the judgement runs in a
    // child process that has become nobody.
    QFETCH(QByteArray, name);
    QFETCH(Place, place);
    if (!QFile::exists(QFile::decodeName(at("Курс/closed.htm")))) {
        makeFile("Курс/closed.htm");
        makeFolder("Курс/Закрытая");
        makeFile("Курс/Закрытая/a.htm");
        QVERIFY(::chmod(at("Курс/closed.htm").constData(), 0) == 0);
        QVERIFY(::chmod(at("Курс/Закрытая").constData(), 0) == 0);
        // Everything above may be passed through.
        QVERIFY(::chmod(m_root.constData(), 0755) == 0);
    }
    int channel[2];
    QVERIFY(::pipe(channel) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(channel[0]);
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        const int judged = int(m_rules.judge(urlOfPath(at("Курс/" + name))));
        ::_exit(::write(channel[1], &judged, sizeof judged) == sizeof judged ? 0 : 3);
    }
    ::close(channel[1]);
    int judged = -1;
    const ssize_t got = ::read(channel[0], &judged, sizeof judged);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    QVERIFY2(got == sizeof judged && WIFEXITED(status) && WEXITSTATUS(status) == 0,
             "the child did not judge");
    QCOMPARE(Place(judged), place);
}

void TestCourseRules::listingShowsNamesThatAreNotUtf8()
{
    const QString listing = m_rules.folderListing(m_course);
    QVERIFY(listing.contains(u"<title>Папка «Курс»</title>"_s));
    // Shown with the replacement character, and leading to the very bytes.
    QVERIFY2(listing.contains(u"<a href=\"%FF.htm\">\uFFFD.htm</a>"_s), qPrintable(listing));
    QVERIFY2(listing.contains(u"<a href=\"%FE/\">\uFFFD/</a>"_s), qPrintable(listing));
    QVERIFY(listing.contains(u"<a href=\"lecture.htm\">lecture.htm</a>"_s));
    QVERIFY(listing.contains(u"%D0%A0%D0%B8%D1%81%D1%83%D0%BD%D0%BA%D0%B8/\">Рисунки/</a>"_s));
    // Folders first; nothing dangling; no way up.
    QVERIFY(listing.indexOf(u"Рисунки/"_s) < listing.indexOf(u"lecture.htm"_s));
    QVERIFY(!listing.contains(u"dangling.htm"_s));
    QVERIFY(!listing.contains(u"href=\"..\""_s) && !listing.contains(u"href=\"../\""_s));
    // A name cannot become markup.
    makeFile("Курс/<b>&amp;\".htm");
    QVERIFY(m_rules.folderListing(m_course).contains(u"&lt;b&gt;&amp;amp;&quot;.htm"_s));
}

void TestCourseRules::listingReadsNothingThroughALinkOut()
{
    // A link out of the folder is named as one, with no way to it, and neither the size nor the
    // date of what it leads to: nothing outside is looked at through it.
    const QByteArray outside = at("outside.htm");
    QVERIFY(::truncate(outside.constData(), 123457) == 0);
    const QString listing = m_rules.folderListing(m_course);
    QVERIFY2(listing.contains(u"<tr><td>ext.htm</td><td class=\"size\" colspan=\"2\">ссылка за пределы папки "
                              u"курса, не открывается</td></tr>"_s),
             qPrintable(listing));
    QVERIFY(!listing.contains(u"href=\"ext.htm\""_s));
    QVERIFY2(!listing.contains(u"120,6"_s), qPrintable(listing));
    // A link inside leads to its document, as the document itself does.
    QVERIFY(listing.contains(u"<a href=\"inside.htm\">inside.htm</a>"_s));
}

void TestCourseRules::pipeReaderIsLetGo_data()
{
    // Where the place the engine was sent to leads once the engine opens it, and whether the
    // rules let the reader waiting there go: only at a pipe in the course folder.
    QTest::addColumn<QByteArray>("swap");
    QTest::addColumn<bool>("letGo");
    QTest::newRow("the document swapped for a pipe") << QByteArray("pipe") << true;
    QTest::newRow("the document swapped for a link to a pipe in the folder") << QByteArray("link in") << true;
    QTest::newRow("the document swapped for a link to another program's pipe")
        << QByteArray("link out") << false;
    QTest::newRow("the course folder swapped for a link to another folder") << QByteArray("folder") << false;
    QTest::newRow("a regular file") << QByteArray() << false;
}

void TestCourseRules::pipeReaderIsLetGo()
{
    QFETCH(QByteArray, swap);
    QFETCH(bool, letGo);
    // A course folder of this row's own: one row swaps it.
    static int rows = 0;
    const QByteArray row = "pipes-" + QByteArray::number(++rows);
    makeFolder(row);
    makeFolder(row + "/Курс");
    makeFolder(row + "/Другая");
    makeFile(row + "/Курс/swapped.htm");
    CourseRules rules;
    rules.setFolder(urlOfPath(at(row + "/Курс/")));
    // The place was judged a document, and the engine sent there.
    const QByteArray place = at(row + "/Курс/swapped.htm");
    QCOMPARE(rules.judge(urlOfPath(place)), Place::Document);
    QByteArray pipe;
    if (swap == "pipe") {
        pipe = at(row + "/Курс/swapped.htm.new");
        QVERIFY(::mkfifo(pipe.constData(), 0644) == 0);
        QVERIFY(::rename(pipe.constData(), place.constData()) == 0);
        pipe = place;
    } else if (swap == "link in" || swap == "link out") {
        pipe = at(row + (swap == "link in" ? "/Курс/канал" : "/Другая/канал"));
        QVERIFY(::mkfifo(pipe.constData(), 0644) == 0);
        QVERIFY(::unlink(place.constData()) == 0);
        QVERIFY(::symlink(pipe.constData(), place.constData()) == 0);
    } else if (swap == "folder") {
        pipe = at(row + "/Другая/swapped.htm");
        QVERIFY(::mkfifo(pipe.constData(), 0644) == 0);
        QVERIFY(::rename(at(row + "/Курс").constData(), at(row + "/Старая").constData()) == 0);
        QVERIFY(::symlink("Другая", at(row + "/Курс").constData()) == 0);
    } else {
        pipe = place;
    }
    // A reader at the pipe, which does not itself wait: it learns whether a writer came and went.
    const int reader = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    const auto closeReader = qScopeGuard([&] { ::close(reader); });
    rules.releasePipeReaders({place});
    pollfd hangUp{reader, POLLIN, 0};
    QVERIFY(::poll(&hangUp, 1, 0) >= 0);
    QCOMPARE(bool(hangUp.revents & POLLHUP), letGo);
}

void TestCourseRules::printFileNameIsPlain_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("a plain title") << u"Лекция 3. Породы"_s << u"Лекция 3. Породы"_s;
    QTest::newRow("no title: the file's name") << u"  "_s << u"Лекция3"_s;
    QTest::newRow("a leading dot") << u".. .hidden"_s << u"hidden"_s;
    QTest::newRow("direction overrides")
        << u"Лекция\u202Efdp.exe\u202C \u2067x\u2069"_s << u"Лекцияfdp.exe x"_s;
    QTest::newRow("separators") << u"../../etc/a\\b:c"_s << u"_.._etc_a_b_c"_s;
    QTest::newRow("control characters") << u"Лекция\n3\t\x01."_s << u"Лекция 3"_s;
    QTest::newRow("nothing left: the file's name") << u"\u202E. . "_s << u"Лекция3"_s;
    QTest::newRow("very long") << QString(300, u'ж') << QString(MaxPrintNameLength, u'ж');
    QTest::newRow("long, not cut inside a character")
        << QString(MaxPrintNameLength - 1, u'a') + u"\U0001F404"_s << QString(MaxPrintNameLength - 1, u'a');
}

void TestCourseRules::printFileNameIsPlain()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(printFileName(title, QUrl::fromLocalFile(u"/курс/Заготовки/Лекция3.htm"_s)), name);
}

QTEST_GUILESS_MAIN(TestCourseRules)
#include "tst_courserules.moc"
