#include "shell/Title.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestTitle : public QObject
{
    Q_OBJECT
private slots:
    void applicationTitle_data();
    void applicationTitle();
    void errorText_data();
    void errorText();
};

void TestTitle::applicationTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("ABC.EXE") << u"C:/Program/ABC.EXE"_s << u"Abc"_s;
    QTest::newRow("ours") << u"/usr/lib/zootechnia/Зоотехния"_s << u"Зоотехния"_s;
    QTest::newRow("cyrillic upper") << u"/opt/ЗООТЕХНИЯ.EXE"_s << u"Зоотехния"_s;
    QTest::newRow("first stays lower") << u"/bin/zoo"_s << u"zoo"_s;
    QTest::newRow("cut at first dot") << u"/a.b/Prog.Name.exe"_s << u"Prog"_s;
    QTest::newRow("starts with dot") << u"/x/.hidden"_s << u""_s;
}

void TestTitle::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(::applicationTitle(path), title);
}

void TestTitle::errorText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << u""_s << u""_s;
    QTest::newRow("letter") << u"Ошибка"_s << u"Ошибка."_s;
    QTest::newRow("latin letter") << u"Access violation"_s << u"Access violation."_s;
    QTest::newRow("digit") << u"Code 42"_s << u"Code 42."_s;
    QTest::newRow("dot") << u"Ошибка."_s << u"Ошибка."_s;
    QTest::newRow("exclamation") << u"Ошибка!"_s << u"Ошибка!"_s;
    QTest::newRow("closing parenthesis") << u"(ошибка)"_s << u"(ошибка)"_s;
    QTest::newRow("space") << u"Ошибка "_s << u"Ошибка "_s;
    QTest::newRow("slash sorts above dot") << u"путь/"_s << u"путь/."_s;
    QTest::newRow("question mark") << u"Что?"_s << u"Что?."_s;
}

void TestTitle::errorText()
{
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(::errorText(message), text);
}

QTEST_GUILESS_MAIN(TestTitle)
#include "tst_title.moc"
