#include "webview/CourseRules.h"

#include "lectures/FilePaths.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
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
    void listingShowsNamesThatAreNotUtf8();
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
    makeLink("Курс/to-pipe.htm", "pipe.htm");
    makeLink("Курс/null.htm", "/dev/null");
    makeFile("Курс/large.htm", CourseRules::MaxDocumentBytes + 1);
    makeFile("Курс/just-fits.htm", CourseRules::MaxDocumentBytes);
    m_rules.setFolder(QUrl::fromLocalFile(QFile::decodeName(m_course) + u'/'));
}

void TestCourseRules::cleanupTestCase()
{
    // Names that are not UTF-8 are beyond QDir's removal.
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
    // With no folder, nothing at all.
    CourseRules none;
    none.setFolder(QUrl::fromLocalFile(QFile::decodeName(m_root) + u"/Нет такой папки"_s));
    const QUrl lecture = QUrl::fromLocalFile(QFile::decodeName(m_course) + u"/lecture.htm"_s);
    QCOMPARE(none.judge(lecture), Place::Missing);
    QVERIFY(!none.mayFetch(lecture));
}

void TestCourseRules::listingShowsNamesThatAreNotUtf8()
{
    const QString listing = folderListing(m_course);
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
    QVERIFY(folderListing(m_course).contains(u"&lt;b&gt;&amp;amp;&quot;.htm"_s));
}

void TestCourseRules::pipeReaderIsLetGo()
{
    // A document judged as a file, then swapped for a link to a pipe: whoever opened it to read
    // waits for a writer that never comes, unless let go.
    makeFile("Курс/swapped.htm");
    ::mkfifo(at("pipe").constData(), 0644);
    QVERIFY(::unlink(at("Курс/swapped.htm").constData()) == 0);
    makeLink("Курс/swapped.htm", "../pipe");
    std::atomic<bool> ended = false;
    std::thread reader([&] {
        const int descriptor = ::open(at("Курс/swapped.htm").constData(), O_RDONLY | O_CLOEXEC);
        char byte;
        if (descriptor >= 0 && ::read(descriptor, &byte, 1) == 0)
            ended = true;
        ::close(descriptor);
    });
    // Let go by the test where the rules do not: opened for both reading and writing, a pipe
    // never waits.
    const auto finish = qScopeGuard([&] {
        ::close(::open(at("pipe").constData(), O_RDWR | O_CLOEXEC));
        reader.join();
    });
    // Regular files are left alone; the pipe's reader is let go, whenever it comes to wait.
    QTRY_VERIFY_WITH_TIMEOUT(
        (CourseRules::releasePipeReaders({at("Курс/lecture.htm"), at("Курс/swapped.htm")}), ended.load()),
        30000);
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
