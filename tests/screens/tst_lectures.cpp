#include "support/ScreenTest.h"

#include "lectures/LectureCatalogue.h"
#include "screens/Unit1.h"
#include "screens/Unit5.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

constexpr int LoadTimeoutMs = 30000;

QUrl DocumentUrl(int position)
{
    return QUrl::fromLocalFile(DocumentPath(position));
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
    bool Load(const std::function<void()>& action, bool* ok = nullptr);
    void ClickAt(const QPoint& point);
    QPoint RowCenter(int position) const;
    QUrl Shown() const { return Form5->WebBrowser1->Backend()->Url(); }

    NoticeRecorder* m_notices = nullptr;
    int m_loads = 0;
    bool m_lastOk = false;
};

void TestLectures::initTestCase()
{
    m_notices = new NoticeRecorder;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QTest::mouseClick(Form1->SpeedButton2, Qt::LeftButton);
    QVERIFY(Form5->isVisible());
    QVERIFY(Form1->isHidden());
    QVERIFY(QTest::qWaitForWindowExposed(Form5));
    QVERIFY(Form5->WebBrowser1->HasEngine());
    Form5->WebBrowser1->Backend()->SetLoadFinishedHandler([this](bool ok) {
        ++m_loads;
        m_lastOk = ok;
    });
}

void TestLectures::cleanup()
{
    QCOMPARE(m_notices->Take(), QStringList());
    QVERIFY(!QApplication::activeModalWidget());
}

bool TestLectures::Load(const std::function<void()>& action, bool* ok)
{
    const int before = m_loads;
    action();
    if (!QTest::qWaitFor([&] { return m_loads > before; }, LoadTimeoutMs))
        return false;
    if (ok)
        *ok = m_lastOk;
    return true;
}

void TestLectures::ClickAt(const QPoint& point)
{
    QTest::mouseClick(Form5->TreeView1->viewport(), Qt::LeftButton, {}, point);
}

QPoint TestLectures::RowCenter(int position) const
{
    TTreeView* tree = Form5->TreeView1;
    return tree->visualItemRect(tree->ItemAtAbsoluteIndex(position)).center();
}

void TestLectures::treeAtStart()
{
    TTreeView* tree = Form5->TreeView1;
    QCOMPARE(tree->topLevelItemCount(), 8);
    QTreeWidgetItem* laboratory = tree->topLevelItem(6);
    QCOMPARE(laboratory->text(0), u"Лабораторные работы"_s);
    QCOMPARE(laboratory->childCount(), 4);
    QVERIFY(!laboratory->isExpanded());
    QVERIFY(tree->selectedItems().isEmpty());
    QCOMPARE(tree->ItemAtAbsoluteIndex(11), tree->topLevelItem(7));
    QCOMPARE(tree->indentation(), 19);
    QCOMPARE(Form5->TreeView1->width(), 225);
    QCOMPARE(Form5->Panel1->height(), 65);
    // The web view starts empty.
    QVERIFY(Shown().isEmpty() || Shown() == QUrl(u"about:blank"_s));
}

void TestLectures::backWithNoHistoryChangesNothing()
{
    QTest::mouseClick(Form5->SpeedButton5, Qt::LeftButton);
    QTest::mouseClick(Form5->SpeedButton6, Qt::LeftButton);
    QTest::qWait(300);
    QCOMPARE(m_loads, 0);
    QVERIFY(Form5->isVisible());
}

void TestLectures::clickWithNoSelectionOpensNothing()
{
    TTreeView* tree = Form5->TreeView1;
    QVERIFY(tree->selectedItems().isEmpty());
    ClickAt(QPoint(100, tree->viewport()->height() - 5));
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
    TTreeView* tree = Form5->TreeView1;
    QTreeWidgetItem* item = tree->ItemAtAbsoluteIndex(position);
    if (item->parent())
        item->parent()->setExpanded(true);
    bool ok = false;
    QVERIFY(Load([&] { ClickAt(RowCenter(position)); }, &ok));
    QVERIFY(ok);
    QCOMPARE(tree->SelectedAbsoluteIndex(), position);
    QCOMPARE(Shown(), QUrl::fromLocalFile(DocumentFolder() + u'/' + file));
    if (!file.isEmpty())
        QVERIFY2(!Form5->WebBrowser1->Backend()->Title().isEmpty(), "the document has a title");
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
    TTreeView* tree = Form5->TreeView1;
    tree->topLevelItem(6)->setExpanded(false);
    QVERIFY(Load([&] { ClickAt(RowCenter(2)); }));
    QCOMPARE(Shown(), DocumentUrl(2));

    QPoint point;
    if (where == u"expand") {
        const QRect row = tree->visualItemRect(tree->topLevelItem(6));
        point = QPoint(row.left() - tree->indentation() / 2, row.center().y());
    } else if (where == u"below") {
        // With the focus in the tree, as after any click in it, the item view would clear the
        // selection on a press in the empty space.
        Form5->activateWindow();
        tree->setFocus();
        point = QPoint(100, tree->viewport()->height() - 5);
    } else {
        point = RowCenter(2);
    }
    QVERIFY(Load([&] { ClickAt(point); }));
    QCOMPARE(tree->SelectedAbsoluteIndex(), 2);
    QCOMPARE(Shown(), DocumentUrl(2));
    if (where == u"expand")
        QVERIFY(tree->topLevelItem(6)->isExpanded());
}

void TestLectures::keyboardSelectionOpensNothing()
{
    TTreeView* tree = Form5->TreeView1;
    tree->setFocus();
    const int before = m_loads;
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::qWait(300);
    QCOMPARE(tree->SelectedAbsoluteIndex(), 4);
    QCOMPARE(m_loads, before);
    QCOMPARE(Shown(), DocumentUrl(2));
}

void TestLectures::backAndForward()
{
    for (int position : {1, 2, 3})
        QVERIFY(Load([&] { ClickAt(RowCenter(position)); }));
    QVERIFY(Load([] { QTest::mouseClick(Form5->SpeedButton5, Qt::LeftButton); }));
    QCOMPARE(Shown(), DocumentUrl(2));
    QVERIFY(Load([] { QTest::mouseClick(Form5->SpeedButton5, Qt::LeftButton); }));
    QCOMPARE(Shown(), DocumentUrl(1));
    QVERIFY(Load([] { QTest::mouseClick(Form5->SpeedButton6, Qt::LeftButton); }));
    QCOMPARE(Shown(), DocumentUrl(2));
}

void TestLectures::leavingKeepsDocumentAndHistory()
{
    const QUrl shown = Shown();
    QTest::mouseClick(Form5->SpeedButton4, Qt::LeftButton);
    QVERIFY(Form1->isVisible());
    QVERIFY(Form5->isHidden());
    QTest::mouseClick(Form1->SpeedButton2, Qt::LeftButton);
    QVERIFY(Form5->isVisible());
    QCOMPARE(Shown(), shown);
    QVERIFY(Load([] { QTest::mouseClick(Form5->SpeedButton5, Qt::LeftButton); }));
    QCOMPARE(Shown(), DocumentUrl(1));
}

void TestLectures::missingDocumentBringsNoMessage()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(u"Заготовки/Лекция1.htm"_s);
    bool ok = true;
    QVERIFY(Load([&] { Form5->WebBrowser1->Navigate(missing); }, &ok));
    QVERIFY(!ok);
    QCOMPARE(Shown(), QUrl::fromLocalFile(missing));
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

    const QString path = DocumentPath(1, tricky + u'/');
    bool ok = false;
    QVERIFY(Load([&] { Form5->WebBrowser1->Navigate(path); }, &ok));
    QVERIFY(ok);
    QCOMPARE(Shown().toLocalFile(), path);
    QTRY_COMPARE(Form5->WebBrowser1->Backend()->Title(), u"Верный документ"_s);
}

ZOO_SCREEN_TEST_MAIN(TestLectures)
#include "tst_lectures.moc"
