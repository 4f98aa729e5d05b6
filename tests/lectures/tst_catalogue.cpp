/*
 * Pins down the lecture catalogue: the entries with their nesting levels, the document path that a
 * position leads to, and the URL of a place inside a document. Positions are zero-based indexes
 * into the entry list, so the path rows can be read against the entries. Slots ending in _data
 * fill a table that Qt Test feeds row by row to the slot of the same name. The running program's
 * folder is asked of QCoreApplication, so no build location is written down here.
 */
#include "lectures/LectureCatalogue.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void entriesAndNesting();
    void pathRule_data();
    void pathRule();
    void runningExecutableFolder();
    void placeUrl_data();
    void placeUrl();
};

void TestCatalogue::entriesAndNesting()
{
    const auto& entries = LectureCatalogue::entries();
    QStringList texts;
    QList<int> levels;
    for (const LectureEntry& e : entries) {
        texts << QString::fromUtf16(e.text);
        levels << e.level;
    }
    QCOMPARE(texts, (QStringList{u""_s, u"Лекция №1"_s, u"Лекция №2"_s, u"Лекция №3"_s, u"Лекция №4"_s,
                                 u"Лекция №5"_s, u"Лабораторные работы"_s, u"Лабораторная работа №1"_s,
                                 u"Лабораторнае работа №2"_s, u"Лабораторнае работа №3"_s, u""_s, u""_s}));
    // Position 6 heads the nested group at 7 to 10; 10 is nested though it has no text, and 11 is
    // back at level 0.
    QCOMPARE(levels, (QList<int>{0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0}));
}

void TestCatalogue::pathRule_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("path");
    const QString folder = u"/opt/Курс #2 (100%)/"_s;
    QTest::newRow("0 contents") << 0 << folder + u"Заготовки/Лекции.htm"_s;
    QTest::newRow("1") << 1 << folder + u"Заготовки/Лекция1.htm"_s;
    QTest::newRow("3") << 3 << folder + u"Заготовки/Лекция3.htm"_s;
    QTest::newRow("5") << 5 << folder + u"Заготовки/Лекция5.htm"_s;
    QTest::newRow("6 laboratory works") << 6 << folder + u"Заготовки/Лекция6.htm"_s;
    // The numbering starts afresh here: position 7 is work 1, so position 9 is work 3.
    QTest::newRow("7") << 7 << folder + u"Заготовки/Практическая работа1.htm"_s;
    QTest::newRow("9") << 9 << folder + u"Заготовки/Практическая работа3.htm"_s;
    QTest::newRow("10 folder") << 10 << folder + u"Заготовки/"_s;
    QTest::newRow("11 folder") << 11 << folder + u"Заготовки/"_s;
    // One past the last entry: the bare folder, as for the textless 10 and 11, and no failure.
    QTest::newRow("out of range") << 12 << folder + u"Заготовки/"_s;
    QTest::newRow("windows folder") << 1 << u"C:\\Курс\\Заготовки/Лекция1.htm"_s;
}

void TestCatalogue::pathRule()
{
    QFETCH(int, position);
    QFETCH(QString, path);
    // Cut from the expected path, so a new row must contain this folder name; the Windows row
    // leaves its backslashes untouched.
    const QString folder = path.left(path.indexOf(u"Заготовки"_s));
    QCOMPARE(documentPath(position, folder), path);
}

void TestCatalogue::runningExecutableFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + u'/';
    QCOMPARE(executableFolder(), folder);
    QCOMPARE(documentPath(1), folder + u"Заготовки/Лекция1.htm"_s);
    // Unlike executableFolder(), documentFolder() has no slash at its end, so callers add their
    // own.
    QCOMPARE(documentFolder(), folder + u"Заготовки"_s);
}

void TestCatalogue::placeUrl_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("a passage of a lecture") << u"Лекция2.htm"_s << u"pig-centre"_s;
    QTest::newRow("a whole document") << u"Практическая работа1.htm"_s << QString();
    // A teacher's document, none of the tree's, named with what a URL would read otherwise.
    QTest::newRow("a name with # ? and %") << u"Пояснения #2 (100%) ?a=b.htm"_s << u"x"_s;
}

// A place is a document of the course folder and an anchor in it: the document's name is all
// path, and the anchor alone is the fragment.
void TestCatalogue::placeUrl()
{
    QFETCH(QString, document);
    QFETCH(QString, anchor);
    const QUrl url = documentUrl(CoursePlace{document, anchor});
    QCOMPARE(url.toLocalFile(), documentFolder() + u'/' + document);
    // An empty anchor must leave no fragment at all, not an empty one behind a bare #.
    QCOMPARE(url.hasFragment(), !anchor.isEmpty());
    QCOMPARE(url.fragment(), anchor);
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
