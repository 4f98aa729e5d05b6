#include "support/ScreenTest.h"

#include "lectures/LectureCatalogue.h"
#include "screens/LecturesScreen.h"
#include "screens/WelcomeScreen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

constexpr int LoadTimeoutMs = 30000;

QUrl documentUrl(int position)
{
    return QUrl::fromLocalFile(documentPath(position));
}

} // namespace

// The lectures screen with the real web view, on a real display.
class TestLectures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void treeAtStart();
    void backWithNoHistoryChangesNothing();
    void clickWithNoSelectionOpensNothing();
    void clickOpensTheNodesDocument_data();
    void clickOpensTheNodesDocument();
    void clickAnywhereOpensTheSelectedNode_data();
    void clickAnywhereOpensTheSelectedNode();
    void keyboardSelectionOpensNothing();
    void backAndForward();
    void leavingKeepsDocumentAndHistory();
    void missingDocumentBringsNoMessage();
    void folderNameIsNotPartOfTheUrl();

private:
    // Does what the action does and waits for the view to finish the load it starts.
    bool load(const std::function<void()>& action, bool* ok = nullptr);
    void clickAt(const QPoint& point);
    QPoint rowCenter(int position) const;
    QUrl shown() const { return lecturesScreen->webView->backend()->url(); }

    NoticeRecorder* m_notices = nullptr;
    int m_loads = 0;
    bool m_lastOk = false;
};

void TestLectures::initTestCase()
{
    m_notices = new NoticeRecorder;
    welcomeScreen->show();
    QVERIFY(QTest::qWaitForWindowExposed(welcomeScreen));
    QTest::mouseClick(welcomeScreen->startButton, Qt::LeftButton);
    QVERIFY(lecturesScreen->isVisible());
    QVERIFY(welcomeScreen->isHidden());
    QVERIFY(QTest::qWaitForWindowExposed(lecturesScreen));
    QVERIFY(lecturesScreen->webView->hasEngine());
    lecturesScreen->webView->backend()->setLoadFinishedHandler([this](bool ok) {
        ++m_loads;
        m_lastOk = ok;
    });
}

void TestLectures::cleanup()
{
    QCOMPARE(m_notices->take(), QStringList());
    QVERIFY(!QApplication::activeModalWidget());
}

bool TestLectures::load(const std::function<void()>& action, bool* ok)
{
    const int before = m_loads;
    action();
    if (!QTest::qWaitFor([&] { return m_loads > before; }, LoadTimeoutMs))
        return false;
    if (ok)
        *ok = m_lastOk;
    return true;
}

void TestLectures::clickAt(const QPoint& point)
{
    QTest::mouseClick(lecturesScreen->lectureTree->viewport(), Qt::LeftButton, {}, point);
}

QPoint TestLectures::rowCenter(int position) const
{
    LectureTree* tree = lecturesScreen->lectureTree;
    return tree->visualItemRect(tree->itemAtPosition(position)).center();
}

void TestLectures::treeAtStart()
{
    LectureTree* tree = lecturesScreen->lectureTree;
    QCOMPARE(tree->topLevelItemCount(), 8);
    QTreeWidgetItem* laboratory = tree->topLevelItem(6);
    QCOMPARE(laboratory->text(0), u"Лабораторные работы"_s);
    QCOMPARE(laboratory->childCount(), 4);
    QVERIFY(!laboratory->isExpanded());
    QVERIFY(tree->selectedItems().isEmpty());
    QCOMPARE(tree->itemAtPosition(11), tree->topLevelItem(7));
    QCOMPARE(tree->indentation(), 19);
    QCOMPARE(lecturesScreen->lectureTree->width(), 225);
    QCOMPARE(lecturesScreen->buttonStrip->height(), 65);
    // The web view starts empty.
    QVERIFY(shown().isEmpty() || shown() == QUrl(u"about:blank"_s));
}

void TestLectures::backWithNoHistoryChangesNothing()
{
    QTest::mouseClick(lecturesScreen->backButton, Qt::LeftButton);
    QTest::mouseClick(lecturesScreen->forwardButton, Qt::LeftButton);
    QTest::qWait(300);
    QCOMPARE(m_loads, 0);
    QVERIFY(lecturesScreen->isVisible());
}

void TestLectures::clickWithNoSelectionOpensNothing()
{
    LectureTree* tree = lecturesScreen->lectureTree;
    QVERIFY(tree->selectedItems().isEmpty());
    clickAt(QPoint(100, tree->viewport()->height() - 5));
    QTest::qWait(300);
    QCOMPARE(m_loads, 0);
}

void TestLectures::clickOpensTheNodesDocument_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("file");
    QTest::newRow("Лекция №3") << 3 << u"Лекция3.htm"_s;
    QTest::newRow("Лабораторные работы") << 6 << u"Лекция6.htm"_s;
    QTest::newRow("contents, the first empty node") << 0 << u"Лекции.htm"_s;
    QTest::newRow("the last empty node: the folder") << 11 << QString();
    QTest::newRow("Лабораторнае работа №2") << 8 << u"Практическая работа2.htm"_s;
    QTest::newRow("the empty child: the folder") << 10 << QString();
}

void TestLectures::clickOpensTheNodesDocument()
{
    QFETCH(int, position);
    QFETCH(QString, file);
    LectureTree* tree = lecturesScreen->lectureTree;
    QTreeWidgetItem* item = tree->itemAtPosition(position);
    if (item->parent())
        item->parent()->setExpanded(true);
    bool ok = false;
    QVERIFY(load([&] { clickAt(rowCenter(position)); }, &ok));
    QVERIFY(ok);
    QCOMPARE(tree->selectedPosition(), position);
    QCOMPARE(shown(), QUrl::fromLocalFile(documentFolder() + u'/' + file));
    if (!file.isEmpty())
        QVERIFY2(!lecturesScreen->webView->backend()->title().isEmpty(), "the document has a title");
}

void TestLectures::clickAnywhereOpensTheSelectedNode_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("expand button") << u"expand"_s;
    QTest::newRow("below the nodes") << u"below"_s;
    QTest::newRow("the selected node again") << u"again"_s;
}

void TestLectures::clickAnywhereOpensTheSelectedNode()
{
    QFETCH(QString, where);
    LectureTree* tree = lecturesScreen->lectureTree;
    tree->topLevelItem(6)->setExpanded(false);
    QVERIFY(load([&] { clickAt(rowCenter(2)); }));
    QCOMPARE(shown(), documentUrl(2));

    QPoint point;
    if (where == u"expand") {
        const QRect row = tree->visualItemRect(tree->topLevelItem(6));
        point = QPoint(row.left() - tree->indentation() / 2, row.center().y());
    } else if (where == u"below") {
        // With the focus in the tree, as after any click in it, the item view would clear the
        // selection on a press in the empty space.
        lecturesScreen->activateWindow();
        tree->setFocus();
        point = QPoint(100, tree->viewport()->height() - 5);
    } else {
        point = rowCenter(2);
    }
    QVERIFY(load([&] { clickAt(point); }));
    QCOMPARE(tree->selectedPosition(), 2);
    QCOMPARE(shown(), documentUrl(2));
    if (where == u"expand")
        QVERIFY(tree->topLevelItem(6)->isExpanded());
}

void TestLectures::keyboardSelectionOpensNothing()
{
    LectureTree* tree = lecturesScreen->lectureTree;
    tree->setFocus();
    const int before = m_loads;
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::qWait(300);
    QCOMPARE(tree->selectedPosition(), 4);
    QCOMPARE(m_loads, before);
    QCOMPARE(shown(), documentUrl(2));
}

void TestLectures::backAndForward()
{
    for (int position : {1, 2, 3})
        QVERIFY(load([&] { clickAt(rowCenter(position)); }));
    QVERIFY(load([] { QTest::mouseClick(lecturesScreen->backButton, Qt::LeftButton); }));
    QCOMPARE(shown(), documentUrl(2));
    QVERIFY(load([] { QTest::mouseClick(lecturesScreen->backButton, Qt::LeftButton); }));
    QCOMPARE(shown(), documentUrl(1));
    QVERIFY(load([] { QTest::mouseClick(lecturesScreen->forwardButton, Qt::LeftButton); }));
    QCOMPARE(shown(), documentUrl(2));
}

void TestLectures::leavingKeepsDocumentAndHistory()
{
    const QUrl before = shown();
    QTest::mouseClick(lecturesScreen->returnButton, Qt::LeftButton);
    QVERIFY(welcomeScreen->isVisible());
    QVERIFY(lecturesScreen->isHidden());
    QTest::mouseClick(welcomeScreen->startButton, Qt::LeftButton);
    QVERIFY(lecturesScreen->isVisible());
    QCOMPARE(shown(), before);
    QVERIFY(load([] { QTest::mouseClick(lecturesScreen->backButton, Qt::LeftButton); }));
    QCOMPARE(shown(), documentUrl(1));
}

void TestLectures::missingDocumentBringsNoMessage()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(u"Заготовки/Лекция1.htm"_s);
    bool ok = true;
    QVERIFY(load([&] { lecturesScreen->webView->navigate(missing); }, &ok));
    QVERIFY(!ok);
    QCOMPARE(shown(), QUrl::fromLocalFile(missing));
    // cleanup() checks that the program said nothing.
}

void TestLectures::folderNameIsNotPartOfTheUrl()
{
    // Pasted into a URL, this folder's name would end the path at '#' or '?' and read "%10" as
    // an escape: the view would open the decoy beside it instead.
    QTemporaryDir dir;
    const QString tricky = dir.filePath(u"Курс #2 (100%) ?a=b %41"_s);
    QVERIFY(QDir().mkpath(tricky + u"/Заготовки"_s));
    const auto write = [](const QString& path, const QString& title) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(u"<!doctype html><meta charset=\"utf-8\"><title>%1</title><p>%1"_s.arg(title).toUtf8());
    };
    write(tricky + u"/Заготовки/Лекция1.htm"_s, u"Верный документ"_s);
    write(dir.filePath(u"Курс "_s), u"Подмена"_s);

    const QString path = documentPath(1, tricky + u'/');
    bool ok = false;
    QVERIFY(load([&] { lecturesScreen->webView->navigate(path); }, &ok));
    QVERIFY(ok);
    QCOMPARE(shown().toLocalFile(), path);
    QTRY_COMPARE(lecturesScreen->webView->backend()->title(), u"Верный документ"_s);
}

ZOO_SCREEN_TEST_MAIN(TestLectures)
#include "tst_lectures.moc"
