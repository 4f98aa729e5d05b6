#include "lectures/LectureCatalogue.h"
#include "screens/LecturesScreen.h"
#include "support/HeldPages.h"
#include "support/LecturesOnView.h"
#include "support/MessageBoxSpy.h"
#include "support/PageScript.h"
#include "support/Printouts.h"
#include "widgets/BevelPanel.h"
#include "widgets/DocumentZoom.h"
#include "widgets/FlatButton.h"
#include "widgets/LectureTree.h"
#include "widgets/WebView.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineView>

#include <csignal>
#include <memory>

using namespace Qt::StringLiterals;

// The lectures screen with the real web view, on a real display.
class TestLectures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void treeAtStart();
    void backWithNoHistoryChangesNothing();
    void clickWithNoSelectionOpensNothing();
    void clickBeforeTheEngineIsReady_data();
    void clickBeforeTheEngineIsReady();
    void clickOpensTheNodesDocument_data();
    void clickOpensTheNodesDocument();
    void clickOnAnEmptyNodeOpensTheFolder_data();
    void clickOnAnEmptyNodeOpensTheFolder();
    void clickOnAnExpandButtonOpensTheSelectedNode();
    void clickBelowTheNodesOpensTheSelectedNode();
    void clickOnTheSelectedNodeOpensItAgain();
    void keyboardSelectionOpensNothing();
    void enterOrSpaceOpensTheNode_data();
    void enterOrSpaceOpensTheNode();
    void backAndForward();
    void leavingKeepsDocumentAndHistory();
    void placeOutsideTheTreeOpensWithNoEntryShown();
    void missingDocumentBringsNoMessage();
    void hungPageIsEndedAndSaidSo();
    void folderNameIsNotPartOfTheUrl();
    void webLinkWithoutBrowserIsExplained();
    void passageThatIsGoneIsSaidSo_data();
    void passageThatIsGoneIsSaidSo();
    void printEndsInAWord_data();
    void printEndsInAWord();
    void printoutTheEngineNeverEndsIsCancelled();
    void everyDocumentFitsTheView_data();
    void everyDocumentFitsTheView();

private:
    // «Лекция №2» open and selected, the laboratory works closed.
    bool openLecture2WithTheLaboratoryWorksClosed();

    NoticeRecorder m_notices;
    std::unique_ptr<Lectures> m_lectures;
};

void TestLectures::initTestCase()
{
    // The student's way in: «Начать Занятие» on the welcome screen. The engine starts once the
    // screen is painted, without being asked.
    QVERIFY(enterLectures(m_lectures));
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{m_lectures->screen});
}

void TestLectures::init()
{
    m_lectures->view()->setDocumentFolder(documentFolder());
    showOnly(ScreenId::Lectures);
    QVERIFY(QTest::qWaitForWindowExposed(m_lectures->screen));
}

void TestLectures::cleanup()
{
    QCOMPARE(m_notices.take(), QStringList());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestLectures::treeAtStart()
{
    FreshLectures fresh;
    QVERIFY(fresh.ready);
    Lectures& lectures = *fresh.lectures;
    QVERIFY(QTest::qWaitForWindowExposed(lectures.screen));
    LectureTree* tree = lectures.tree();
    QCOMPARE(tree->topLevelItemCount(), 8);
    QTreeWidgetItem* laboratory = tree->topLevelItem(6);
    QCOMPARE(laboratory->text(0), u"Лабораторные работы"_s);
    QCOMPARE(laboratory->childCount(), 4);
    QVERIFY(!laboratory->isExpanded());
    QVERIFY(tree->selectedItems().isEmpty());
    QCOMPARE(tree->itemAtPosition(11), tree->topLevelItem(7));
    QCOMPARE(tree->indentation(), 19);
    QCOMPARE(tree->width(), 225);
    QCOMPARE(lectures.screen->findChild<BevelPanel*>(u"buttonStrip"_s)->height(), 65);
    // The web view starts empty.
    QVERIFY(lectures.shown().isEmpty() || lectures.shown() == QUrl(u"about:blank"_s));
}

void TestLectures::backWithNoHistoryChangesNothing()
{
    FreshLectures fresh;
    QVERIFY(fresh.ready);
    Lectures& lectures = *fresh.lectures;
    lectures.click("backButton");
    lectures.click("forwardButton");
    QVERIFY(lectures.screen->isVisible());
    // The next document is the first load, and has no way back: nothing came before it.
    QVERIFY(lectures.open(1));
    QCOMPARE(lectures.loads(), 1);
    QVERIFY(!lectures.view()->canGoBack());
}

void TestLectures::clickWithNoSelectionOpensNothing()
{
    FreshLectures fresh;
    QVERIFY(fresh.ready);
    Lectures& lectures = *fresh.lectures;
    QVERIFY(QTest::qWaitForWindowExposed(lectures.screen));
    QVERIFY(lectures.tree()->selectedItems().isEmpty());
    lectures.clickAt(QPoint(100, lectures.tree()->viewport()->height() - 5));
    QVERIFY(lectures.tree()->selectedItems().isEmpty());
    // The next document is the first load, and has no way back: nothing came before it.
    QVERIFY(lectures.open(1));
    QCOMPARE(lectures.loads(), 1);
    QVERIFY(!lectures.view()->canGoBack());
}

void TestLectures::clickBeforeTheEngineIsReady_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::newRow("one click") << QList<int>{3};
    QTest::newRow("a second click while the engine starts: the last one counts") << QList<int>{1, 3};
}

void TestLectures::clickBeforeTheEngineIsReady()
{
    // The student clicks as soon as he sees the tree: the tree takes the click at once, and the
    // document opens once the engine is there, once.
    QFETCH(QList<int>, clicks);
    FreshLectures fresh(WebView::Engine::NotStarted);
    Lectures& lectures = *fresh.lectures;
    QSignalSpy ready(lectures.view(), &WebView::engineReady);
    for (int position : clicks) {
        QVERIFY(!lectures.view()->hasEngine());
        lectures.clickAt(lectures.rowCenter(position));
        QCOMPARE(lectures.tree()->selectedPosition(), position);
    }
    QVERIFY(waitUntil([&] { return lectures.loads() > 0; }, LoadTimeoutMs));
    QCOMPARE(lectures.loads(), 1);
    QVERIFY(lectures.lastOk());
    QCOMPARE(ready.size(), 1);
    QCOMPARE(lectures.shown(), documentPathUrl(clicks.last()));
    // Nothing else was opened before it: there is no way back.
    QVERIFY(!lectures.view()->canGoBack());
}

void TestLectures::clickOpensTheNodesDocument_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("file");
    QTest::newRow("Лекция №3") << 3 << u"Лекция3.htm"_s;
    QTest::newRow("Лабораторные работы") << 6 << u"Лекция6.htm"_s;
    QTest::newRow("contents, the first empty node") << 0 << u"Лекции.htm"_s;
    QTest::newRow("Лабораторнае работа №2") << 8 << u"Практическая работа2.htm"_s;
}

void TestLectures::clickOpensTheNodesDocument()
{
    QFETCH(int, position);
    QFETCH(QString, file);
    Lectures& lectures = *m_lectures;
    QVERIFY(lectures.open(position));
    QVERIFY(lectures.lastOk());
    QCOMPARE(lectures.tree()->selectedPosition(), position);
    QCOMPARE(lectures.shown(), QUrl::fromLocalFile(documentFolder() + u'/' + file));
    QVERIFY2(!lectures.view()->title().isEmpty(), "the document has a title");
}

void TestLectures::clickOnAnEmptyNodeOpensTheFolder_data()
{
    QTest::addColumn<int>("position");
    QTest::newRow("the last empty node") << 11;
    QTest::newRow("the empty child") << 10;
}

void TestLectures::clickOnAnEmptyNodeOpensTheFolder()
{
    QFETCH(int, position);
    Lectures& lectures = *m_lectures;
    QVERIFY(lectures.open(position));
    QVERIFY(lectures.lastOk());
    QCOMPARE(lectures.tree()->selectedPosition(), position);
    QCOMPARE(lectures.shown(), QUrl::fromLocalFile(documentFolder() + u'/'));
    QTRY_COMPARE_WITH_TIMEOUT(lectures.view()->title(), u"Папка «Заготовки»"_s, EventTimeoutMs);
}

bool TestLectures::openLecture2WithTheLaboratoryWorksClosed()
{
    m_lectures->tree()->topLevelItem(6)->setExpanded(false);
    return m_lectures->open(2) && m_lectures->shown() == documentPathUrl(2);
}

// A click anywhere in the tree opens the node that is selected once the tree has handled it.
void TestLectures::clickOnAnExpandButtonOpensTheSelectedNode()
{
    Lectures& lectures = *m_lectures;
    LectureTree* tree = lectures.tree();
    QVERIFY(openLecture2WithTheLaboratoryWorksClosed());
    const QRect row = tree->visualItemRect(tree->topLevelItem(6));
    const QPoint expandButton(row.left() - tree->indentation() / 2, row.center().y());
    QVERIFY(lectures.load([&] { lectures.clickAt(expandButton); }));
    QCOMPARE(tree->selectedPosition(), 2);
    QCOMPARE(lectures.shown(), documentPathUrl(2));
    QVERIFY(tree->topLevelItem(6)->isExpanded());
}

void TestLectures::clickBelowTheNodesOpensTheSelectedNode()
{
    Lectures& lectures = *m_lectures;
    LectureTree* tree = lectures.tree();
    QVERIFY(openLecture2WithTheLaboratoryWorksClosed());
    // With the focus in the tree, as after any click in it, the item view would clear the
    // selection on a press in the empty space.
    lectures.screen->activateWindow();
    tree->setFocus();
    QVERIFY(lectures.load([&] { lectures.clickAt(QPoint(100, tree->viewport()->height() - 5)); }));
    QCOMPARE(tree->selectedPosition(), 2);
    QCOMPARE(lectures.shown(), documentPathUrl(2));
}

void TestLectures::clickOnTheSelectedNodeOpensItAgain()
{
    Lectures& lectures = *m_lectures;
    QVERIFY(openLecture2WithTheLaboratoryWorksClosed());
    QVERIFY(lectures.load([&] { lectures.clickAt(lectures.rowCenter(2)); }));
    QCOMPARE(lectures.tree()->selectedPosition(), 2);
    QCOMPARE(lectures.shown(), documentPathUrl(2));
}

void TestLectures::keyboardSelectionOpensNothing()
{
    Lectures& lectures = *m_lectures;
    LectureTree* tree = lectures.tree();
    tree->topLevelItem(6)->setExpanded(false);
    QVERIFY(lectures.open(2));
    tree->setFocus();
    const int before = lectures.loads();
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(tree->selectedPosition(), 4);
    QCOMPARE(lectures.shown(), documentPathUrl(2));
    // The next document opened is the next load, and its way back leads to the lecture of before:
    // the keys opened nothing between the two.
    QVERIFY(lectures.open(1));
    QCOMPARE(lectures.loads(), before + 1);
    QVERIFY(lectures.load([&] { lectures.view()->goBack(); }));
    QCOMPARE(lectures.shown(), documentPathUrl(2));
}

void TestLectures::enterOrSpaceOpensTheNode_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
}

// From the keyboard, the arrows choose a node and Enter or Space opens it, as a click would.
void TestLectures::enterOrSpaceOpensTheNode()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Lectures& lectures = *m_lectures;
    LectureTree* tree = lectures.tree();
    tree->topLevelItem(6)->setExpanded(false);
    QVERIFY(lectures.open(1));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    QVERIFY(lectures.load([&] { QTest::keyClick(tree, static_cast<Qt::Key>(key), modifiers); }));
    QCOMPARE(tree->selectedPosition(), 3);
    QCOMPARE(lectures.shown(), documentPathUrl(3));
}

void TestLectures::backAndForward()
{
    Lectures& lectures = *m_lectures;
    for (int position : {1, 2, 3})
        QVERIFY(lectures.open(position));
    QVERIFY(lectures.load([&] { lectures.click("backButton"); }));
    QCOMPARE(lectures.shown(), documentPathUrl(2));
    QVERIFY(lectures.load([&] { lectures.click("backButton"); }));
    QCOMPARE(lectures.shown(), documentPathUrl(1));
    QVERIFY(lectures.load([&] { lectures.click("forwardButton"); }));
    QCOMPARE(lectures.shown(), documentPathUrl(2));
}

void TestLectures::leavingKeepsDocumentAndHistory()
{
    Lectures& lectures = *m_lectures;
    for (int position : {4, 5})
        QVERIFY(lectures.open(position));
    lectures.click("returnButton");
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{navigator().mainScreen()});
    QTest::mouseClick(control<FlatButton>(ScreenId::Welcome, "startButton"), Qt::LeftButton);
    QCOMPARE(visibleScreens(), QList<ScreenWindow*>{lectures.screen});
    QCOMPARE(lectures.shown(), documentPathUrl(5));
    QVERIFY(lectures.load([&] { lectures.click("backButton"); }));
    QCOMPARE(lectures.shown(), documentPathUrl(4));
}

void TestLectures::placeOutsideTheTreeOpensWithNoEntryShown()
{
    // A teacher's test may name a passage in a document of the course folder that is none of the
    // tree's entries: it opens all the same, and the tree shows no entry. (Here a picture of the
    // course stands for such a document.) A screen of its own, whose errors only the test hears.
    LecturesScreen screen;
    screen.prepareShow();
    screen.show();
    Lectures lectures(&screen);
    QVERIFY(waitUntil([&] { return lectures.view()->hasEngine(); }, LoadTimeoutMs));
    QVERIFY(lectures.open(2));
    const CoursePlace place{u"domestication-map.svg"_s, QString()};
    QSignalSpy errors(&screen, &Screen::errorOccurred);
    bool ok = false;
    QVERIFY(lectures.load([&] { screen.showPlace(place); }, &ok));
    QVERIFY(ok);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(lectures.shown(), QUrl::fromLocalFile(documentFolder() + u"/domestication-map.svg"_s));
    QVERIFY(lectures.tree()->selectedItems().isEmpty());
}

void TestLectures::missingDocumentBringsNoMessage()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(u"Заготовки/Лекция1.htm"_s);
    m_lectures->view()->setDocumentFolder(dir.filePath(u"Заготовки"_s));
    bool ok = true;
    QVERIFY(m_lectures->load([&] { m_lectures->view()->navigate(missing); }, &ok));
    QVERIFY(!ok);
    // The view says so in its own words, in place of the document; cleanup() checks that the
    // program itself said nothing.
    QTRY_COMPARE_WITH_TIMEOUT(m_lectures->view()->title(), u"Документ не открывается"_s, EventTimeoutMs);
    QCOMPARE(m_lectures->shown(), QUrl::fromLocalFile(missing));
}

void TestLectures::hungPageIsEndedAndSaidSo()
{
    QVERIFY(m_lectures->open(2));
    const QString nextTitle = m_lectures->view()->title();
    QVERIFY(m_lectures->open(1));
    const QString title = m_lectures->view()->title();
    // The page's process stops answering: it makes no progress at all from now on.
    const auto pid = static_cast<pid_t>(m_lectures->view()->documentView()->rendererPid());
    QVERIFY(pid > 0);
    QVERIFY(::kill(pid, SIGSTOP) == 0);
    // The view takes the student's step again once it has ended the page, and says so: the load
    // of that step ends in this test, not in the next one, where it would pass for that test's.
    int loadsWhenSaid = -1;
    const QMetaObject::Connection said =
        connect(m_lectures->view(), &WebView::stuckPageEnded, this,
                [this, &loadsWhenSaid] { loadsWhenSaid = m_lectures->loads(); });
    // The student asks for the next lecture: it shows, and he is told what became of the first.
    const auto heldPageWait = shortenHeldPageWait(m_lectures->view()->documentView());
    m_lectures->view()->navigate(documentPathUrl(2).toLocalFile());
    QTRY_COMPARE_WITH_TIMEOUT(m_lectures->view()->title(), nextTitle, EventTimeoutMs);
    QCOMPARE(m_lectures->shown(), documentPathUrl(2));
    QTRY_VERIFY_WITH_TIMEOUT(
        loadsWhenSaid >= 0 && m_lectures->loads() > loadsWhenSaid && m_lectures->lastOk(), LoadTimeoutMs);
    disconnect(said);
    QCOMPARE(m_lectures->shown(), documentPathUrl(2));
    QStringList notices;
    QTRY_VERIFY_WITH_TIMEOUT(!(notices += m_notices.take()).isEmpty(), EventTimeoutMs);
    QCOMPARE(notices, QStringList{u"Документ «%1» не отвечал, и программа прервала его показ. "
                                  u"Открыт документ, который вы выбрали."_s.arg(title)});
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
    m_lectures->view()->setDocumentFolder(tricky + u"/Заготовки"_s);
    bool ok = false;
    QVERIFY(m_lectures->load([&] { m_lectures->view()->navigate(path); }, &ok));
    QVERIFY(ok);
    QCOMPARE(m_lectures->shown().toLocalFile(), path);
    QTRY_COMPARE_WITH_TIMEOUT(m_lectures->view()->title(), u"Верный документ"_s, EventTimeoutMs);
}

void TestLectures::passageThatIsGoneIsSaidSo_data()
{
    QTest::addColumn<bool>("withinDocument");
    QTest::addColumn<QString>("passage");
    QTest::addColumn<bool>("there");
    QTest::newRow("a passage of another document") << false << u"s2"_s << true;
    // A teacher changed the lecture, and the passage a question leads to is no longer in it.
    QTest::newRow("a passage gone from another document") << false << u"нет-такого-места"_s << false;
    QTest::newRow("a passage of the document on view") << true << u"s2"_s << true;
    QTest::newRow("a passage gone from the document on view") << true << u"нет-такого-места"_s << false;
}

void TestLectures::passageThatIsGoneIsSaidSo()
{
    QFETCH(bool, withinDocument);
    QFETCH(QString, passage);
    QFETCH(bool, there);
    QVERIFY(m_lectures->open(withinDocument ? 1 : 2));
    QVERIFY(m_lectures->load([&] { m_lectures->screen->showPlace({u"Лекция1.htm"_s, passage}); }));
    // The document opens, at the passage or, where it is gone, as it is; the student is told.
    QCOMPARE(m_lectures->shown().adjusted(QUrl::RemoveFragment), documentPathUrl(1));
    if (there) {
        // The page answers in order: once it has answered this, it has answered the view.
        QCOMPARE(evaluate(m_lectures->engine()->page(), u"location.hash"_s).toString(), u"#"_s + passage);
        QCOMPARE(m_notices.take(), QStringList());
    } else {
        QStringList notices;
        QTRY_VERIFY_WITH_TIMEOUT(!(notices += m_notices.take()).isEmpty(), EventTimeoutMs);
        QCOMPARE(notices, QStringList{u"В документе «%1» нет места, на которое ведёт ссылка: вероятно, "
                                      u"документ изменили. Найдите нужное место в нём сами."_s.arg(
                                          m_lectures->view()->title())});
    }
}

void TestLectures::printEndsInAWord_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("target");
    // Whether the file is there already, protected from writing, with contents of its own.
    QTest::addColumn<bool>("protectedTarget");
    // Whether the file is written; where it is not, the reason the student is given.
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("why");
    QTest::newRow("a lecture") << QString() << u"Лекция.pdf"_s << false << true << QString();
    // Page sizes that leave the text no room inside the printer's margins: the engine would lay
    // the lecture out on no page at all, or on thousands, and never answer. They give way to the
    // paper chosen, and the lecture is printed on one page.
    QTest::newRow("a page of one pixel")
        << u"@page { size: 1px 1px }"_s << u"Лекция.pdf"_s << false << true << QString();
    QTest::newRow("a page of one pixel with no margins")
        << u"@page { size: 1px 1px; margin: 0 }"_s << u"Лекция.pdf"_s << false << true << QString();
    QTest::newRow("a page of a millimetre") << u"@media print { @page { size: 1mm 1mm; margin: 0 } }"_s
                                            << u"Лекция.pdf"_s << false << true << QString();
    QTest::newRow("a page of ten pixels in an imported stylesheet")
        << u"@import url(\"tiny.css\");"_s << u"Лекция.pdf"_s << false << true << QString();
    QTest::newRow("a page of four centimetres")
        << u"@page { size: 4cm 4cm; margin: 0 }"_s << u"Лекция.pdf"_s << false << true << QString();
    QTest::newRow("a folder that is not there")
        << QString() << u"Нет такой папки/Лекция.pdf"_s << false << false << u"Папки "_s;
    QTest::newRow("a file protected from writing")
        << QString() << u"Лекция.pdf"_s << true << false << u"Этот файл защищён от записи"_s;
}

void TestLectures::printEndsInAWord()
{
    QFETCH(QString, style);
    QFETCH(QString, target);
    QFETCH(bool, protectedTarget);
    QFETCH(bool, written);
    QFETCH(QString, why);
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(u"Заготовки"_s)));
    const QString page = dir.filePath(u"Заготовки/Лекция.htm"_s);
    QFile file(page);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(u"<!doctype html><meta charset=\"utf-8\"><title>Лекция</title><style>%1</style><h1>Породы</h1>"
               u"<p>Порода — группа животных одного вида, созданная трудом человека.</p>"_s.arg(style)
                   .toUtf8());
    file.close();
    QFile tiny(dir.filePath(u"Заготовки/tiny.css"_s));
    QVERIFY(tiny.open(QIODevice::WriteOnly) && tiny.write("@page { size: 10px 10px; margin: 0 }") > 0);
    tiny.close();
    m_lectures->view()->setDocumentFolder(dir.filePath(u"Заготовки"_s));
    QVERIFY(m_lectures->load([&] { m_lectures->view()->navigate(page); }));

    const QString pdf = dir.filePath(target);
    std::unique_ptr<ProtectedFile> old;
    if (protectedTarget) {
        old = std::make_unique<ProtectedFile>(pdf, "%PDF-1.4\n% an older printout\n%%EOF\n");
        if (!old->isProtected())
            QSKIP("this file system cannot protect a file from root");
    }
    const QByteArray before = QFileInfo::exists(pdf) ? readAll(pdf) : QByteArray();
    // As the print dialog leaves the printer: the documents' own margins.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageMargins(QMarginsF(16, 18, 16, 18), QPageLayout::Millimeter);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QSignalSpy finished(m_lectures->view(), &WebView::printFinished);
    m_lectures->view()->documentView()->print(&printer);
    QVERIFY(finished.wait(LoadTimeoutMs) || !finished.isEmpty());
    const bool ok = finished.first().first().toBool();
    QCOMPARE(finished.first().at(1).toString(), pdf);
    QCOMPARE(ok, written);
    if (written)
        QCOMPARE(pdfPages(pdf), 1);
    else
        QCOMPARE(QFileInfo::exists(pdf) ? readAll(pdf) : QByteArray(), before);
    // One word, whatever came of it.
    QStringList notices;
    QTRY_VERIFY_WITH_TIMEOUT(!(notices += m_notices.take()).isEmpty(), EventTimeoutMs);
    QCOMPARE(notices.size(), 1);
    const QString expected = ok ? u"Документ сохранён в файл\n"_s + pdf
                                : u"Документ не удалось сохранить в файл\n%1\n\n%2"_s.arg(pdf, why);
    QVERIFY2(notices.first().startsWith(expected), qPrintable(notices.first()));
}

void TestLectures::printoutTheEngineNeverEndsIsCancelled()
{
    // A printout the engine never ends, here because the page process that makes it stops: asked
    // to print again, the student may wait on or cancel it; cancelled, it says so, and the next
    // Ctrl+P prints as ever.
    QVERIFY(m_lectures->open(1));
    const TemporaryHome home;
    const QString name = m_lectures->view()->title();
    // Ctrl+P on the screen, once it is the active window again after a dialog.
    const auto pressCtrlP = [this] {
        m_lectures->screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_lectures->screen));
        QTest::keyClick(m_lectures->screen, Qt::Key_P, Qt::ControlModifier);
    };
    const auto printWithTheDialog = [&] {
        QString target;
        whenShown<QPrintDialog>([&](QPrintDialog* dialog) {
            target = chooseToPrintToAFile(dialog);
            dialog->accept();
        });
        pressCtrlP();
        return target;
    };
    // The page that makes the printout is the program's own, never shown.
    const auto printoutProcess = [this]() -> qint64 {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* view = qobject_cast<QWebEngineView*>(widget); view && view != m_lectures->engine())
                return view->page()->renderProcessPid();
        return 0;
    };
    QSignalSpy printed(m_lectures->view(), &WebView::printFinished);
    printWithTheDialog();
    QVERIFY(waitUntil([&] { return printoutProcess() > 0; }, EventTimeoutMs));
    const auto stopped = static_cast<pid_t>(printoutProcess());
    QVERIFY(stopped != m_lectures->view()->documentView()->rendererPid());
    QVERIFY(::kill(stopped, SIGSTOP) == 0);
    const auto endStopped = qScopeGuard([&] { ::kill(stopped, SIGKILL); });
    QVERIFY2(printed.isEmpty(), "the printout ended before its page process could be stopped");

    const auto answerTheQuestion = [&](const QString& button) {
        QString text;
        whenShown<QMessageBox>([&text, button](QMessageBox* box) {
            text = box->text();
            for (QAbstractButton* choice : box->buttons())
                if (choice->text() == button)
                    choice->click();
        });
        pressCtrlP();
        return text;
    };
    const QString question = u"Печать документа «%1» ещё не закончена. Отменить её?"_s.arg(name);
    // Waiting on changes nothing.
    QCOMPARE(answerTheQuestion(u"Продолжить печать"_s), question);
    QCOMPARE(m_notices.take(), QStringList());
    // Cancelled, it is said so; the engine's page for it is gone.
    QCOMPARE(answerTheQuestion(u"Отменить печать"_s), question);
    QCOMPARE(m_notices.take(), QStringList{u"Печать документа «%1» отменена."_s.arg(name)});
    QVERIFY(waitUntil([&] { return printoutProcess() == 0; }, EventTimeoutMs));
    QVERIFY(printed.isEmpty());

    const QString target = printWithTheDialog();
    QVERIFY(printed.wait(EventTimeoutMs) || !printed.isEmpty());
    QCOMPARE(printed.first().first().toBool(), true);
    QStringList notices;
    QTRY_VERIFY_WITH_TIMEOUT(!(notices += m_notices.take()).isEmpty(), EventTimeoutMs);
    QCOMPARE(notices, QStringList{u"Документ сохранён в файл\n"_s + target});
}

void TestLectures::webLinkWithoutBrowserIsExplained()
{
    // A classroom machine without a browser: no opener and no browser to be found anywhere.
    QTemporaryDir dir;
    const QByteArray path = qgetenv("PATH");
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });
    qputenv("PATH", QFile::encodeName(dir.filePath(u"bin"_s)));
    qunsetenv("BROWSER");
    QVERIFY(QDir().mkpath(dir.filePath(u"Заготовки"_s)));
    const QString page = dir.filePath(u"Заготовки/Ссылки.htm"_s);
    QFile file(page);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(u"<!doctype html><meta charset=\"utf-8\"><title>Ссылки</title>"
               u"<a href=\"https://example.invalid/корма?вид=сено\" style=\"display:block;height:300px;"
               u"font-size:40px\">Справочник кормов</a>"_s.toUtf8());
    file.close();
    m_lectures->view()->setDocumentFolder(dir.filePath(u"Заготовки"_s));
    QVERIFY(m_lectures->load([&] { m_lectures->view()->navigate(page); }));

    // The real message box, as the student sees it.
    const Application::NoticeFunction recording = program().setNoticeFunction({});
    const auto restoreNotices = qScopeGuard([&] { program().setNoticeFunction(recording); });
    ModalBoxSeen seen;
    whenShown<QMessageBox>(noteAndClose(seen));
    QWidget* surface =
        m_lectures->engine()->focusProxy() ? m_lectures->engine()->focusProxy() : m_lectures->engine();
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(60, 60));
    QTRY_VERIFY_WITH_TIMEOUT(seen.seen, EventTimeoutMs);
    QCOMPARE(seen.title, program().title());
    QVERIFY2(seen.text.contains(u"https://example.invalid/корма?вид=сено"_s), qPrintable(seen.text));
    QVERIFY2(seen.text.contains(u"не найден браузер"_s), qPrintable(seen.text));
    // The document stays.
    QCOMPARE(m_lectures->shown(), QUrl::fromLocalFile(page));
    QVERIFY(m_lectures->screen->isVisible());
}

void TestLectures::everyDocumentFitsTheView_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("zoom");
    for (int zoom : {100, 200})
        for (int position = 0; position < LectureCatalogue::Count; ++position)
            if (LectureCatalogue::entries()[position].file)
                QTest::addRow("%s at %d %%",
                              qPrintable(QString::fromUtf16(LectureCatalogue::entries()[position].file)),
                              zoom)
                    << position << zoom;
}

void TestLectures::everyDocumentFitsTheView()
{
    // At the screen's designed size, as the student first sees it, and at twice the size: the
    // document reflows, nothing is wider than the view. At the normal size, no label of a
    // picture is cut off.
    QFETCH(int, position);
    QFETCH(int, zoom);
    Lectures& lectures = *m_lectures;
    ScreenWindow* screen = lectures.screen;
    screen->resize(screen->designedGeometry().size().shrunkBy(ScreenWindow::DesignFrame));
    lectures.view()->zoom()->setPercent(zoom);
    const auto normalSize = qScopeGuard([&] { lectures.view()->zoom()->setPercent(100); });
    QVERIFY(lectures.open(position));
    QWebEngineView* engine = lectures.engine();
    QVERIFY(engine);
    QWebEnginePage* page = engine->page();
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(page, u"Math.round(window.devicePixelRatio * 100)"_s).toInt(), zoom,
                              EventTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(page, u"document.readyState"_s).toString() == u"complete",
                             EventTimeoutMs);
    const QString tooWide = evaluate(page, uR"(
        (() => {
            const root = document.documentElement;
            const wide = [...document.querySelectorAll('body *')]
                .filter(e => e.getBoundingClientRect().right > root.clientWidth + 0.5)
                .map(e => e.tagName + ' ' + (e.textContent || '').trim().slice(0, 40));
            return root.scrollWidth > root.clientWidth ? 'page ' + root.scrollWidth + ' > ' + root.clientWidth + ': ' + wide.slice(0, 5).join(' | ')
                                                       : '';
        })())"_s)
                                .toString();
    QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide));
    if (zoom != 100)
        return;

    // The pictures the document shows, each opened on its own: every label within its frame.
    const QStringList pictures =
        evaluate(page, u"[...document.querySelectorAll('img')].map(i => i.src)"_s).toStringList();
    for (const QString& picture : pictures) {
        if (!picture.endsWith(u".svg"_s))
            continue;
        QVERIFY(lectures.load([&] { lectures.view()->documentView()->navigate(QUrl(picture)); }));
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(page, u"document.readyState"_s).toString() == u"complete",
                                 EventTimeoutMs);
        const QString clipped = evaluate(page, uR"(
            (() => {
                const svg = document.documentElement, box = svg.viewBox.baseVal;
                return [...document.querySelectorAll('text')].filter(t => {
                    const b = t.getBBox();
                    return b.x < box.x - 0.5 || b.y < box.y - 0.5 || b.x + b.width > box.x + box.width + 0.5 ||
                           b.y + b.height > box.y + box.height + 0.5;
                }).map(t => t.textContent).join(' | ');
            })())"_s)
                                    .toString();
        QVERIFY2(clipped.isEmpty(), qPrintable(picture + u": "_s + clipped));
    }
}

ZOO_PROGRAM_TEST_MAIN(TestLectures)
#include "tst_lectures.moc"
