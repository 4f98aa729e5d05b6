#include "support/LecturesOnView.h"
#include "support/PageScript.h"
#include "support/Printouts.h"
#include "widgets/DocumentReader.h"
#include "widgets/DocumentSearch.h"
#include "widgets/DocumentZoom.h"
#include "widgets/FindBar.h"
#include "widgets/Zoom.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The ten documents of the course, by their tree positions.
QList<int> documentPositions()
{
    QList<int> positions;
    for (int position = 0; position < LectureCatalogue::Count; ++position)
        if (LectureCatalogue::entries()[position].file)
            positions << position;
    return positions;
}

QString documentName(int position)
{
    return QString::fromUtf16(LectureCatalogue::entries()[position].file);
}

// Types the text into the widget, key by key. (QTest::keyClicks takes Latin-1 only.)
void type(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

// What a student does with a lecture besides reading it: find a word, make it larger, print it,
// copy from it, go back and forward from the keyboard. The real engine, on a real display.
class TestReading : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyDocument_data();
    void everyDocument();
    void findBarUnderTheDocument();
    void findCountsAndSteps_data();
    void findCountsAndSteps();
    void findGoesOnInTheNextDocument();
    void zoomKeys_data();
    void zoomKeys();
    void zoomHoldsForEveryDocument();
    void printDialogFromTheKeyboard();
    void contextMenu();
    void backAndForwardKeysInTheTree();
    void backAndForwardKeysInTheDocument();
    void backAndForwardKeysOfTheKeyboard();
    void noWayForwardLeavesTheTreeAlone();
    void backAndForwardWithinTheDocument();
    void tabGoesThroughTheScreen_data();
    void tabGoesThroughTheScreen();

private:
    Lectures& lectures() { return *m_lectures; }
    WebView* view() { return m_lectures->view(); }
    FindBar* findBar() { return m_lectures->screen->findChild<FindBar*>(); }
    QWebEnginePage* page() { return m_lectures->engine()->page(); }
    QWidget* pageSurface()
    {
        QWebEngineView* engine = m_lectures->engine();
        return engine->focusProxy() ? engine->focusProxy() : engine;
    }
    // Presses a key where the focus is, as the student would.
    void press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_lectures->screen;
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }
    // Waits for the answer of the search that the action starts, and returns what the bar says.
    QString searched(const std::function<void()>& action);
    // The size the page is shown at, in percent, once it is the expected one (or the time is up).
    int zoomInPage(int expected)
    {
        const auto shown = [this] {
            return evaluate(page(), u"Math.round(window.devicePixelRatio * 100)"_s).toInt();
        };
        waitUntil([&] { return shown() == expected; }, EventTimeoutMs);
        return shown();
    }
    bool open(int position);
    // Back and forward by those keys with the focus there, after two documents.
    void backAndForwardKeys(const std::function<QWidget*()>& focus,
                            QKeyCombination backKey = Qt::ALT | Qt::Key_Left,
                            QKeyCombination forwardKey = Qt::ALT | Qt::Key_Right);
    // One of the screen's actions, which its keys trigger, by name.
    QAction* action(const char* name)
    {
        return m_lectures->screen->findChild<QAction*>(QString::fromLatin1(name));
    }
    // The element that has the focus in the page, by its place among the page's elements; -1
    // for none.
    int focusedInPage()
    {
        return evaluate(page(), uR"((() => {
            const focused = document.activeElement;
            return !focused || focused === document.body
                ? -1 : [...document.getElementsByTagName('*')].indexOf(focused);
        })())"_s)
            .toInt();
    }

    NoticeRecorder m_notices;
    std::unique_ptr<Lectures> m_lectures;
    QTemporaryDir m_files;
};

void TestReading::initTestCase()
{
    QVERIFY(m_files.isValid());
    QVERIFY(enterLectures(m_lectures));
}

void TestReading::init()
{
    showOnly(ScreenId::Lectures);
    QVERIFY(QTest::qWaitForWindowExposed(m_lectures->screen));
    m_lectures->screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_lectures->screen));
    view()->zoom()->reset();
    view()->search()->closeBar();
}

void TestReading::cleanup()
{
    QCOMPARE(m_notices.take(), QStringList());
    QVERIFY(!QApplication::activeModalWidget());
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

bool TestReading::open(int position)
{
    if (!lectures().open(position))
        return false;
    return waitUntil(
        [this] { return evaluate(page(), u"document.readyState"_s).toString() == u"complete"_s; },
        LoadTimeoutMs);
}

QString TestReading::searched(const std::function<void()>& action)
{
    QSignalSpy found(view()->search(), &DocumentSearch::found);
    action();
    if (found.isEmpty() && !found.wait(EventTimeoutMs))
        return u"no answer"_s;
    return findBar()->result();
}

void TestReading::everyDocument_data()
{
    QTest::addColumn<int>("position");
    for (int position : documentPositions())
        QTest::newRow(qPrintable(documentName(position))) << position;
}

void TestReading::everyDocument()
{
    // Each of the ten documents can be searched, copied from and printed to a PDF file that
    // holds the whole document and no navigation.
    QFETCH(int, position);
    QVERIFY(open(position));
    const QString heading = evaluate(page(), u"document.querySelector('h1').innerText"_s).toString();
    const QString lastParagraph = evaluate(page(), uR"(
        [...document.querySelectorAll('main p, main li')].filter(e => e.innerText.trim()).pop().innerText)"_s)
                                      .toString();
    QVERIFY(!heading.isEmpty());
    QVERIFY(!lastParagraph.isEmpty());

    // Find: the heading is there, a word of no lecture is not.
    press(Qt::Key_F, Qt::ControlModifier);
    QVERIFY(findBar() && findBar()->isVisible());
    QCOMPARE(searched([&] { type(QApplication::focusWidget(), heading.left(30)); }).section(u' ', 0, 1),
             u"1 из"_s);
    QCOMPARE(searched([&] {
                 findBar()->activate();
                 type(QApplication::focusWidget(), u"зоопарковедение"_s);
             }),
             u"Не найдено"_s);
    press(Qt::Key_Escape);
    QVERIFY(findBar()->isHidden());

    // Copy: the heading, selected in the page, reaches the clipboard with Ctrl+C.
    QGuiApplication::clipboard()->clear();
    evaluate(page(), u"window.getSelection().selectAllChildren(document.querySelector('h1'))"_s);
    QVERIFY(waitUntil([this] { return view()->hasSelection(); }, EventTimeoutMs));
    pageSurface()->setFocus();
    QTest::keyClick(pageSurface(), Qt::Key_C, Qt::ControlModifier);
    // As every browser does, the copy has ordinary spaces for the page's non-breaking ones.
    waitUntil([] { return !QGuiApplication::clipboard()->text().isEmpty(); }, EventTimeoutMs);
    QCOMPARE(QGuiApplication::clipboard()->text().trimmed(), heading.trimmed().replace(QChar::Nbsp, u' '));

    // Print to a PDF file: the heading and the last paragraph are in it, the navigation is not.
    const QString file = m_files.filePath(documentName(position) + u".pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    QSignalSpy finished(view(), &WebView::printFinished);
    view()->documentView()->print(&printer);
    QVERIFY(waitUntil([&] { return !finished.isEmpty(); }, EventTimeoutMs));
    QCOMPARE(finished.count(), 1);
    QVERIFY(finished.first().first().toBool());
    // The student is told where the file is.
    QStringList notices;
    QTRY_VERIFY_WITH_TIMEOUT(!(notices += m_notices.take()).isEmpty(), EventTimeoutMs);
    QCOMPARE(notices, QStringList{u"Документ сохранён в файл\n"_s + file});
    const QString printed = pdfText(file);
    QVERIFY2(letters(printed).contains(letters(heading)), qPrintable(heading + u"\n---\n"_s + printed));
    QVERIFY2(letters(printed).contains(letters(lastParagraph)),
             qPrintable(lastParagraph + u"\n---\n"_s + printed));
    const QString navigation = evaluate(page(), u"document.querySelector('.nav').innerText"_s).toString();
    QVERIFY(!letters(navigation).isEmpty());
    QVERIFY2(!letters(printed).contains(letters(navigation)), qPrintable(navigation));
}

void TestReading::findBarUnderTheDocument()
{
    {
        // Not there until asked for: the screen looks as designed.
        FreshLectures fresh;
        QVERIFY(fresh.ready);
        QCOMPARE(fresh.owned->findChild<FindBar*>(), nullptr);
    }
    m_lectures->screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_lectures->screen));
    QVERIFY(open(1));

    // Ctrl+F puts it under the document, with the focus in its field; the document shrinks.
    const int fullHeight = m_lectures->engine()->height();
    press(Qt::Key_F, Qt::ControlModifier);
    FindBar* bar = findBar();
    QVERIFY(bar && bar->isVisible());
    QCOMPARE(bar->geometry().bottom(), view()->rect().bottom());
    QCOMPARE(m_lectures->engine()->height(), fullHeight - bar->height());
    auto* field = bar->findChild<QLineEdit*>(u"findField"_s);
    QCOMPARE(QApplication::focusWidget(), field);

    // Every control named in Russian for a screen reader, and reached with Tab in its order.
    const QList<std::pair<QString, QString>> controls{{u"findField"_s, u"Найти в лекции"_s},
                                                      {u"findNextButton"_s, u"Найти далее"_s},
                                                      {u"findPreviousButton"_s, u"Предыдущее совпадение"_s},
                                                      {u"findCloseButton"_s, u"Закрыть поиск"_s}};
    for (const auto& [name, accessibleName] : controls) {
        auto* control = bar->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(QApplication::focusWidget(), control);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
        QCOMPARE(accessible->role(), control == field ? QAccessible::EditableText : QAccessible::Button);
        press(Qt::Key_Tab);
    }
    QCOMPARE(bar->findChild<QToolButton*>(u"findNextButton"_s)->text(), u"Найти далее"_s);
    QCOMPARE(bar->findChild<QToolButton*>(u"findPreviousButton"_s)->text(), u"Назад"_s);

    // Escape closes it, and the document has its whole height again.
    field->setFocus();
    press(Qt::Key_Escape);
    QVERIFY(bar->isHidden());
    QCOMPARE(m_lectures->engine()->height(), fullHeight);
}

void TestReading::findCountsAndSteps_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("word");
    // What the bar says after typing the word, F3, F3 and Shift+F3.
    QTest::addColumn<QStringList>("results");
    QTest::newRow("«курдюк» in Лекция №4: once")
        << 4 << u"курдюк"_s << QStringList{u"1 из 1"_s, u"1 из 1"_s, u"1 из 1"_s, u"1 из 1"_s};
    QTest::newRow("«курдюк» in Лекция №3: not there")
        << 3 << u"курдюк"_s
        << QStringList{u"Не найдено"_s, u"Не найдено"_s, u"Не найдено"_s, u"Не найдено"_s};
    QTest::newRow("«Курд» in Лекция №3: three times, any case")
        << 3 << u"Курд"_s << QStringList{u"1 из 3"_s, u"2 из 3"_s, u"3 из 3"_s, u"2 из 3"_s};
}

void TestReading::findCountsAndSteps()
{
    QFETCH(int, position);
    QFETCH(QString, word);
    QFETCH(QStringList, results);
    QVERIFY(open(position));
    press(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(searched([&] { type(QApplication::focusWidget(), word); }), results[0]);
    // F3 and Shift+F3 work wherever the focus is: here in the tree.
    lectures().tree()->setFocus();
    QCOMPARE(searched([&] { press(Qt::Key_F3); }), results[1]);
    QCOMPARE(searched([&] { press(Qt::Key_F3); }), results[2]);
    QCOMPARE(searched([&] { press(Qt::Key_F3, Qt::ShiftModifier); }), results[3]);
}

void TestReading::findGoesOnInTheNextDocument()
{
    QVERIFY(open(3));
    press(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(searched([&] { type(QApplication::focusWidget(), u"курдюк"_s); }), u"Не найдено"_s);
    QCOMPARE(searched([&] { QVERIFY(open(4)); }), u"1 из 1"_s);
    // Closed, the bar keeps its word for F3.
    press(Qt::Key_Escape);
    QCOMPARE(searched([&] { press(Qt::Key_F3); }), u"1 из 1"_s);
    QVERIFY(findBar()->isVisible());
}

void TestReading::zoomKeys_data()
{
    QTest::addColumn<QList<int>>("keys"); // with Ctrl
    QTest::addColumn<int>("zoom");
    QTest::newRow("Ctrl++") << QList<int>{Qt::Key_Plus} << 110;
    QTest::newRow("Ctrl+=, the key of + without Shift") << QList<int>{Qt::Key_Equal} << 110;
    QTest::newRow("Ctrl+-") << QList<int>{Qt::Key_Minus} << 90;
    QTest::newRow("larger and larger, up to 300 %") << QList<int>(20, Qt::Key_Plus) << Zoom::Largest;
    QTest::newRow("smaller and smaller, down to 50 %") << QList<int>(20, Qt::Key_Minus) << Zoom::Smallest;
    QTest::newRow("Ctrl+0: the normal size")
        << QList<int>{Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus, Qt::Key_0} << Zoom::Normal;
    QTest::newRow("three steps up, one down")
        << QList<int>{Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Minus} << 125;
}

void TestReading::zoomKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, zoom);
    QVERIFY(open(2));
    pageSurface()->setFocus();
    for (int key : keys)
        press(key, Qt::ControlModifier);
    QCOMPARE(view()->zoom()->percent(), zoom);
    QCOMPARE(zoomInPage(zoom), zoom);
}

void TestReading::zoomHoldsForEveryDocument()
{
    QVERIFY(open(1));
    // Ctrl and the wheel over the page: two notches up.
    for (int notch = 0; notch < 2; ++notch) {
        QWheelEvent wheel(QPointF(100, 100), pageSurface()->mapToGlobal(QPointF(100, 100)), {},
                          QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pageSurface(), &wheel);
    }
    QCOMPARE(view()->zoom()->percent(), 125);
    QCOMPARE(zoomInPage(125), 125);
    // Another document, the folder's listing, the way back, and the screen left and entered
    // again: the same size everywhere.
    QVERIFY(open(5));
    QCOMPARE(zoomInPage(125), 125);
    QVERIFY(open(11));
    QCOMPARE(zoomInPage(125), 125);
    QVERIFY(lectures().load([&] { lectures().click("backButton"); }));
    QCOMPARE(zoomInPage(125), 125);
    lectures().click("returnButton");
    QTest::mouseClick(control<FlatButton>(ScreenId::Welcome, "startButton"), Qt::LeftButton);
    QVERIFY(open(2));
    QCOMPARE(zoomInPage(125), 125);
}

void TestReading::printDialogFromTheKeyboard()
{
    // Ctrl+P: the system's print dialog, in Russian, for the document on view; printing to a
    // PDF file is one of its choices, and the file is named after the document.
    QVERIFY(open(1));
    const QString heading = evaluate(page(), u"document.querySelector('h1').innerText"_s).toString();
    const TemporaryHome home;

    QString title;
    QStringList buttons;
    QString target;
    whenShown<QPrintDialog>([&](QPrintDialog* dialog) {
        title = dialog->windowTitle();
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            buttons << button->text();
        target = chooseToPrintToAFile(dialog);
        dialog->accept();
    });
    QSignalSpy printed(view(), &WebView::printFinished);
    press(Qt::Key_P, Qt::ControlModifier);
    QVERIFY(printed.wait(EventTimeoutMs) || !printed.isEmpty());
    QCOMPARE(printed.first().first().toBool(), true);
    QStringList notices;
    QTRY_VERIFY_WITH_TIMEOUT(!(notices += m_notices.take()).isEmpty(), EventTimeoutMs);
    QCOMPARE(notices, QStringList{u"Документ сохранён в файл\n"_s + target});
    QCOMPARE(title, u"Печать: "_s + m_lectures->view()->title());
    QVERIFY2(buttons.contains(u"&Печать"_s) || buttons.contains(u"Печать"_s),
             qPrintable(buttons.join(u", "_s)));
    QCOMPARE(QFileInfo(target).absolutePath(), QFileInfo(home.path()).absoluteFilePath());
    QVERIFY2(target.endsWith(u".pdf"_s) && target.contains(u"Лекция 1"_s), qPrintable(target));
    QVERIFY2(letters(pdfText(target)).contains(letters(heading)), qPrintable(target));
}

void TestReading::contextMenu()
{
    QVERIFY(open(2));
    QVERIFY(lectures().load([&] { lectures().clickAt(lectures().rowCenter(3)); }));
    const auto openMenu = [this]() -> QMenu* {
        QTest::mouseClick(pageSurface(), Qt::RightButton, {}, QPoint(150, 200));
        if (!waitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                       EventTimeoutMs))
            return nullptr;
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    const auto entries = [](QMenu* menu) {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << (action->isSeparator() ? u"—"_s
                                            : action->text() + (action->isEnabled() ? u""_s : u" (off)"_s));
        return texts;
    };
    // Reading, and nothing that leads out of the course: no saving, no source, no links
    // opened elsewhere.
    QMenu* menu = openMenu();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), u"viewMenu"_s);
    QCOMPARE(entries(menu), (QStringList{u"Назад"_s, u"Вперёд (off)"_s, u"—"_s, u"Копировать (off)"_s,
                                         u"Выделить всё"_s, u"—"_s, u"Найти в лекции…"_s, u"Печать…"_s}));
    QCOMPARE(QAccessible::queryAccessibleInterface(menu)->role(), QAccessible::PopupMenu);
    // Its entries are the screen's own actions, those its keys trigger: one command, one action.
    for (QAction* action : menu->actions())
        QVERIFY(action->isSeparator() || lectures().screen->actions().contains(action));

    // «Выделить всё», then «Копировать»: the whole document reaches the clipboard.
    QGuiApplication::clipboard()->clear();
    menu->actions().at(4)->trigger();
    menu->close();
    QVERIFY(waitUntil([this] { return view()->hasSelection(); }, EventTimeoutMs));
    menu = openMenu();
    QVERIFY(menu);
    QAction* copy = menu->actions().at(3);
    QCOMPARE(copy->text(), u"Копировать"_s);
    QVERIFY(copy->isEnabled());
    copy->trigger();
    menu->close();
    const QString heading = evaluate(page(), u"document.querySelector('h1').innerText"_s).toString();
    QVERIFY(
        waitUntil([&] { return QGuiApplication::clipboard()->text().contains(heading); }, EventTimeoutMs));

    // «Назад» goes back within the course.
    menu = openMenu();
    QVERIFY(menu);
    QVERIFY(lectures().load([&] {
        menu->actions().at(0)->trigger();
        menu->close();
    }));
    QCOMPARE(lectures().shown(), documentPathUrl(2));
}

void TestReading::backAndForwardKeys(const std::function<QWidget*()>& focus, QKeyCombination backKey,
                                     QKeyCombination forwardKey)
{
    // The keys' actions, which the view's menu shows too, are enabled as the history allows.
    QAction* back = action("backAction");
    QAction* forward = action("forwardAction");
    QVERIFY(back && forward);
    for (int position : {1, 2})
        QVERIFY(open(position));
    QVERIFY(back->isEnabled());
    QVERIFY(!forward->isEnabled());
    focus()->setFocus();
    QVERIFY(lectures().load([&] { press(backKey.key(), backKey.keyboardModifiers()); }));
    QCOMPARE(lectures().shown(), documentPathUrl(1));
    QVERIFY(forward->isEnabled());
    QVERIFY(lectures().load([&] { press(forwardKey.key(), forwardKey.keyboardModifiers()); }));
    QCOMPARE(lectures().shown(), documentPathUrl(2));
    QVERIFY(!forward->isEnabled());
}

void TestReading::backAndForwardKeysInTheTree()
{
    backAndForwardKeys([this] { return lectures().tree(); });
}

void TestReading::backAndForwardKeysInTheDocument()
{
    backAndForwardKeys([this] { return pageSurface(); });
}

void TestReading::backAndForwardKeysOfTheKeyboard()
{
    backAndForwardKeys([this] { return lectures().tree(); }, Qt::Key_Back, Qt::Key_Forward);
}

void TestReading::noWayForwardLeavesTheTreeAlone()
{
    // At the end of the history Alt+Right does nothing: it opens no folder of the tree either.
    for (int position : {1, 2})
        QVERIFY(open(position));
    QVERIFY(!action("forwardAction")->isEnabled());
    LectureTree* tree = lectures().tree();
    QTreeWidgetItem* folder = nullptr;
    for (int row = 0; row < tree->topLevelItemCount() && !folder; ++row)
        if (tree->topLevelItem(row)->childCount() > 0)
            folder = tree->topLevelItem(row);
    QVERIFY(folder);
    const bool wasExpanded = folder->isExpanded();
    QTreeWidgetItem* wasCurrent = tree->currentItem();
    const auto restore = qScopeGuard([&] {
        folder->setExpanded(wasExpanded);
        tree->setCurrentItem(wasCurrent);
    });
    folder->setExpanded(false);
    tree->setCurrentItem(folder);
    tree->setFocus();
    press(Qt::Key_Right, Qt::AltModifier);
    QVERIFY(!folder->isExpanded());
    QCOMPARE(tree->currentItem(), folder);
    QCOMPARE(lectures().shown(), documentPathUrl(2));
}

void TestReading::backAndForwardWithinTheDocument()
{
    // A link to a passage of the document on view is a step of its own that loads nothing: the
    // keys go back to where the student was in it, and forward again.
    QVERIFY(open(1));
    const QUrl top = page()->url();
    const auto onView = [this](const QUrl& url) {
        return waitUntil([&] { return page()->url() == url; }, EventTimeoutMs);
    };
    // Clicked as the student clicks it: a step the page takes by itself is one the engine's
    // history may pass over.
    const QVariantList link = evaluate(page(), uR"((() => {
        const box = document.querySelector('a[href="#s1"]').getBoundingClientRect();
        return [Math.round(box.left + box.width / 2), Math.round(box.top + box.height / 2)];
    })())"_s)
                                  .toList();
    QCOMPARE(link.size(), 2);
    QTest::mouseClick(pageSurface(), Qt::LeftButton, {}, QPoint(link[0].toInt(), link[1].toInt()));
    QUrl passage = top;
    passage.setFragment(u"s1"_s);
    QVERIFY(onView(passage));
    QVERIFY(waitUntil([this] { return action("backAction")->isEnabled(); }, EventTimeoutMs));
    lectures().tree()->setFocus();
    press(Qt::Key_Left, Qt::AltModifier);
    QVERIFY(onView(top));
    QVERIFY(waitUntil([this] { return action("forwardAction")->isEnabled(); }, EventTimeoutMs));
    press(Qt::Key_Right, Qt::AltModifier);
    QVERIFY(onView(passage));
}

void TestReading::tabGoesThroughTheScreen_data()
{
    QTest::addColumn<bool>("findBar");
    QTest::newRow("find bar closed") << false;
    QTest::newRow("find bar open") << true;
}

void TestReading::tabGoesThroughTheScreen()
{
    // The tree, the document's text for a screen reader, the page and its links, the find bar when
    // it is open, the strip's buttons, and round again; Shift+Tab the other way.
    QFETCH(bool, findBar);
    // Opened without a click in the tree: a second click on its selected node would edit it.
    QVERIFY(lectures().load([this] { view()->navigate(documentPath(1)); }));
    auto* reader = lectures().screen->findChild<DocumentReader*>(u"documentReader"_s);
    QVERIFY(waitUntil([reader] { return !reader->text().isEmpty(); }, EventTimeoutMs));
    QList<QWidget*> strip;
    for (const char* name : {"returnButton", "backButton", "forwardButton", "quizzesButton"})
        strip << lectures().button(name);
    QList<QWidget*> bar;
    if (findBar) {
        press(Qt::Key_F, Qt::ControlModifier);
        bar = {this->findBar()->findChild<QWidget*>(u"findField"_s),
               this->findBar()->findChild<QWidget*>(u"findNextButton"_s),
               this->findBar()->findChild<QWidget*>(u"findPreviousButton"_s),
               this->findBar()->findChild<QWidget*>(u"findCloseButton"_s)};
    }

    lectures().tree()->setFocus();
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), reader);
    press(Qt::Key_Tab);
    QWebEngineView* document = m_lectures->engine();
    const auto inPage = [document] { return document->isAncestorOf(QApplication::focusWidget()); };
    QVERIFY(waitUntil(inPage, EventTimeoutMs));
    // Through the links of the page, which the page steps through itself, and out of it: each Tab
    // once the page has taken the one before, by its first link, then by the next, until the
    // focus leaves the page. (A Tab pressed while the page is still at the link before would
    // count twice; one pressed as the focus leaves would start the page over.)
    int link = -1;
    QVERIFY(waitUntil([&] { return (link = focusedInPage()) >= 0; }, EventTimeoutMs));
    for (int step = 0; step < 100 && inPage(); ++step) {
        const int before = link;
        press(Qt::Key_Tab);
        QVERIFY(waitUntil([&] { return !inPage() || ((link = focusedInPage()) >= 0 && link != before); },
                          EventTimeoutMs));
    }
    for (QWidget* control : bar + strip) {
        QCOMPARE(QApplication::focusWidget(), control);
        press(Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), lectures().tree());
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), strip.last());
}

ZOO_PROGRAM_TEST_MAIN(TestReading)

#include "tst_reading.moc"
