/*
 * Drives the program's own widgets with synthetic input and compares what can be seen from
 * outside: looks, focus, click counts, geometry and accessible text. Before a test or a table row
 * runs, a fresh window with a line edit and a flat button is built and shown, and afterwards it is
 * deleted, so no state carries over. Tests that need other controls add them to that window's
 * client. Where a widget settles through the event loop, the check retries until a time limit
 * instead of reading the result at once.
 */
#include "support/EventLoop.h"
#include "support/MessageBoxSpy.h"
#include "widgets/AnswerGroup.h"

#include "widgets/DocumentReader.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ScreenWindow.h"
#include "widgets/TextLabel.h"
#include "widgets/WidgetSetup.h"
#include <QScrollBar>

#include <QAccessible>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

class TestControls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void flatButtonLooks();
    void flatButtonActsOnReleaseOverIt_data();
    void flatButtonActsOnReleaseOverIt();
    void flatButtonTakesFocusFromTabOnly();
    void flatButtonKeys_data();
    void flatButtonKeys();
    void fittedRect_data();
    void fittedRect();
    void flatButtonCaptionIsNotAShortcut();
    void messageBox_data();
    void messageBox();
    void formScrollsWhenControlsReachBeyond();
    void dockedControlsShareTheClient_data();
    void dockedControlsShareTheClient();
    void textLabelFitsItsText_data();
    void textLabelFitsItsText();
    void answersMakeRoomForALongQuestion();
    void longAnswersWrapAndScrollInsideTheGroup();
    void documentReaderGoesLineByLine();

private:
    // Rebuilt by init() and gone after cleanup(). The button and the edit are children of the
    // form's client, so deleting the form frees them too, and neither pointer may be used after
    // that.
    ScreenWindow* m_form = nullptr;
    FlatButton* m_button = nullptr;
    QLineEdit* m_edit = nullptr;
};

void TestControls::initTestCase()
{
    // As the program's start-up does, before the first widget.
    prepareWidgets();
}

// Qt Test calls this before every row of a table as well as before every plain test. The edit is
// created before the button, which makes the button next in the Tab order; the focus test relies
// on that.
void TestControls::init()
{
    m_form = new ScreenWindow(u"Проба"_s, QRect(100, 100, 416, 339));
    m_edit = new QLineEdit(m_form->client());
    m_edit->setGeometry(10, 10, 100, 20);
    m_button = new FlatButton(m_form->client());
    m_button->setGeometry(50, 50, 120, 30);
    m_button->setCaption(u"Далее"_s);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void TestControls::cleanup()
{
    delete m_form;
    m_form = nullptr;
    // A modal box that a test left open would show up here, before it could block the input of the
    // next test.
    QVERIFY(QApplication::topLevelWidgets().isEmpty() || !QApplication::activeModalWidget());
}

void TestControls::flatButtonLooks()
{
    QCOMPARE(m_button->currentLook(), FlatButton::Look::Flat);
    // Enter and leave are sent straight to the button, so its look does not depend on where the
    // real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), m_button->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(m_button, &enter);
    QCOMPARE(m_button->currentLook(), FlatButton::Look::Raised);
    QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(m_button->currentLook(), FlatButton::Look::Sunken);
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, QPoint(5, 5));
    // The pointer has not left, so a release goes back to Raised and not to Flat.
    QCOMPARE(m_button->currentLook(), FlatButton::Look::Raised);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_button, &leave);
    QCOMPARE(m_button->currentLook(), FlatButton::Look::Flat);

    // Away from the pointer nothing but the caption is drawn: the corners keep the screen's colour.
    const QImage flat = m_button->grab().toImage();
    const QImage screen = m_form->client()->grab(QRect(m_button->geometry())).toImage();
    QCOMPARE(flat.pixel(0, 0), screen.pixel(0, 0));
    QCOMPARE(flat.pixel(flat.width() - 1, flat.height() - 1),
             screen.pixel(screen.width() - 1, screen.height() - 1));
}

void TestControls::flatButtonActsOnReleaseOverIt_data()
{
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("clicks");
    // The button is 120 by 30, so x = 60 is inside it and x = 200 is 80 pixels past its right
    // edge.
    QTest::newRow("released over it") << QPoint(60, 15) << 1;
    QTest::newRow("dragged away") << QPoint(200, 15) << 0;
}

void TestControls::flatButtonActsOnReleaseOverIt()
{
    QFETCH(QPoint, release);
    QFETCH(int, clicks);
    QSignalSpy clicked(m_button, &QAbstractButton::clicked);
    QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(10, 10));
    // The press alone must not count as a click; the release decides.
    QCOMPARE(clicked.count(), 0);
    // The event names no button as its cause but the left one as still held, which makes it a drag
    // and not a hover.
    QMouseEvent move(QEvent::MouseMove, release, m_button->mapToGlobal(release), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(m_button, &move);
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, release);
    QCOMPARE(clicked.count(), clicks);
}

void TestControls::flatButtonTakesFocusFromTabOnly()
{
    // Qt reports a focus widget only while one of the program's windows is active, so the checks
    // below would fail without this wait.
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    m_edit->setFocus();
    QTest::mouseClick(m_button, Qt::LeftButton);
    // The click has been handled, yet the edit keeps the focus, so someone typing there is not
    // interrupted.
    QCOMPARE(QApplication::focusWidget(), m_edit);
    QVERIFY(!m_button->showsFocusFrame());
    QTest::keyClick(m_edit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_button);
    QVERIFY(m_button->showsFocusFrame());
}

void TestControls::flatButtonKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("clicks");
    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 1;
    // The keypad's Enter carries KeypadModifier by itself, so the button cannot simply insist on
    // an empty set of modifiers; Ctrl, two rows down, must still be refused.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1;
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << 1;
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
    QTest::newRow("a letter") << int(Qt::Key_D) << Qt::KeyboardModifiers() << 0;
}

void TestControls::flatButtonKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, clicks);
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    m_button->setFocus(Qt::TabFocusReason);
    QSignalSpy clicked(m_button, &QAbstractButton::clicked);
    QTest::keyClick(m_button, static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(clicked.count(), clicks);
}

// Rows give the designed rectangle, the usable area of a display and the result. A window moves
// only as far as it must and shrinks only when the area is too small for it.
void TestControls::fittedRect_data()
{
    QTest::addColumn<QRect>("designed");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("fitted");
    const QRect welcome(247, 189, 813, 640);
    const QRect finalQuiz(542, 294, 944, 691);
    // Right and bottom edges are 247 + 813 = 1060 and 189 + 640 = 829, both inside 1920 by 1040,
    // so nothing changes.
    QTest::newRow("fits: stays where designed") << welcome << QRect(0, 0, 1920, 1040) << welcome;
    // The bottom edge at 829 passes 728, so the top becomes 728 - 640 = 88, while x stays.
    QTest::newRow("below a taskbar: up just enough")
        << welcome << QRect(0, 0, 1366, 728) << QRect(247, 88, 813, 640);
    // Here only x changes: 1280 - 944 = 336. The bottom edge, 294 + 691 = 985, is still within
    // 1024.
    QTest::newRow("past the right edge: left just enough")
        << finalQuiz << QRect(0, 0, 1280, 1024) << QRect(336, 294, 944, 691);
    QTest::newRow("both") << finalQuiz << QRect(0, 0, 1280, 720) << QRect(336, 29, 944, 691);
    QTest::newRow("a panel on top: down")
        << QRect(10, 5, 400, 300) << QRect(0, 32, 1024, 736) << QRect(10, 32, 400, 300);
    // 944 by 691 exceeds 800 by 600 both ways, so the window takes the whole area.
    QTest::newRow("larger than the display: smaller")
        << finalQuiz << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
    // The area does not start at zero, so its own origin has to count: x = 1920 + 1024 - 813 =
    // 2131 and y = 768 - 640 = 128.
    QTest::newRow("on a second display")
        << welcome.translated(1920, 0) << QRect(1920, 0, 1024, 768) << QRect(2131, 128, 813, 640);
}

void TestControls::fittedRect()
{
    QFETCH(QRect, designed);
    QFETCH(QRect, available);
    QFETCH(QRect, fitted);
    QCOMPARE(::fittedRect(designed, available), fitted);
}

void TestControls::flatButtonCaptionIsNotAShortcut()
{
    QSignalSpy clicked(m_button, &QAbstractButton::clicked);
    // In ordinary Qt button text an ampersand marks the next letter as an Alt shortcut. Here it
    // must stay a plain character, both for the keyboard and in the accessible name.
    m_button->setCaption(u"&Next"_s);
    QTest::keyClick(m_form, Qt::Key_N, Qt::AltModifier);
    QTest::keyClick(m_form, Qt::Key_Space);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(m_button->accessibleName(), u"&Next"_s);
}

void TestControls::messageBox_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void TestControls::messageBox()
{
    QFETCH(int, key);
    ModalBoxSeen seen;
    // Has to be arranged beforehand: the box is noted and closed while showMessageBox is still
    // running, and the checks come after it returns.
    whenShown<QMessageBox>(noteAndClose(seen, key));
    showMessageBox(u"Зоотехния"_s, u"Вы ответили правильно"_s);
    QVERIFY(seen.seen);
    QCOMPARE(seen.title, u"Зоотехния"_s);
    QCOMPARE(seen.text, u"Вы ответили правильно"_s);
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    // With a single button QMessageBox takes Esc as that button, so the Esc row can close the box
    // just as Enter does.
    QCOMPARE(seen.buttons, 1);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestControls::formScrollsWhenControlsReachBeyond()
{
    QVERIFY(!m_form->horizontalScrollBar()->isVisible());
    QVERIFY(!m_form->verticalScrollBar()->isVisible());
    // The button's right edge is now at 500 + 120 = 620, beyond the view, while its bottom edge at
    // 50 stays within it.
    m_button->move(500, 20);
    QTRY_VERIFY_WITH_TIMEOUT(m_form->horizontalScrollBar()->isVisible(), EventTimeoutMs);
    QVERIFY(!m_form->verticalScrollBar()->isVisible());
    m_button->move(20, 500);
    QTRY_VERIFY_WITH_TIMEOUT(m_form->verticalScrollBar()->isVisible(), EventTimeoutMs);
    // This wait also matters to the next line: a horizontal bar still showing would take some of
    // the viewport's height.
    QTRY_VERIFY_WITH_TIMEOUT(!m_form->horizontalScrollBar()->isVisible(), EventTimeoutMs);
    // 530 is the button's bottom edge, 500 + 30, so the range ends exactly where the lowest
    // control does.
    QCOMPARE(m_form->verticalScrollBar()->maximum(), 530 - m_form->viewport()->height());
}

void TestControls::dockedControlsShareTheClient_data()
{
    QTest::addColumn<QSize>("client");
    QTest::newRow("as designed") << QSize(400, 300);
    QTest::newRow("made smaller") << QSize(250, 120);
    QTest::newRow("made larger") << QSize(1000, 700);
}

// Strips in the order they are docked, from the edge inwards, and what remains shared by the
// filling controls, whatever the size; docked controls never make the screen scroll.
void TestControls::dockedControlsShareTheClient()
{
    QFETCH(QSize, client);
    // Zero for a height or width leaves that side free, for the layout to stretch.
    const auto docked = [this](DockLayout::Edge edge, int height, int width) {
        auto* control = new QWidget(m_form->client());
        if (height)
            control->setFixedHeight(height);
        if (width)
            control->setFixedWidth(width);
        m_form->dockLayout()->addWidget(control, edge);
        return control;
    };
    // The edges are deliberately mixed: a second bottom strip and a second left strip are docked
    // after the first filling control, and must still get their places ahead of it.
    QWidget* lowest = docked(DockLayout::Edge::Bottom, 65, 0);
    QWidget* leftmost = docked(DockLayout::Edge::Left, 0, 100);
    QWidget* view = docked(DockLayout::Edge::Fill, 0, 0);
    QWidget* above = docked(DockLayout::Edge::Bottom, 20, 0);
    QWidget* cover = docked(DockLayout::Edge::Fill, 0, 0);
    QWidget* beside = docked(DockLayout::Edge::Left, 0, 30);
    m_form->resize(client);

    const int w = client.width();
    const int h = client.height();
    QTRY_COMPARE_WITH_TIMEOUT(lowest->geometry(), QRect(0, h - 65, w, 65), EventTimeoutMs);
    // Bottom strips span the full width even when docked after a left one, and left strips end
    // above them. For 400 by 300 that gives bottoms at y = 235 and y = 215, lefts 215 high at x =
    // 0 and x = 100, and 270 by 215 left for the two filling controls, which lie one over the
    // other.
    QCOMPARE(above->geometry(), QRect(0, h - 85, w, 20));
    QCOMPARE(leftmost->geometry(), QRect(0, 0, 100, h - 85));
    QCOMPARE(beside->geometry(), QRect(100, 0, 30, h - 85));
    QCOMPARE(view->geometry(), QRect(130, 0, w - 130, h - 85));
    QCOMPARE(cover->geometry(), view->geometry());
    QCOMPARE(m_form->client()->size(), client);
    QVERIFY(!m_form->horizontalScrollBar()->isVisible());
    QVERIFY(!m_form->verticalScrollBar()->isVisible());
}

void TestControls::textLabelFitsItsText_data()
{
    QTest::addColumn<QString>("text");
    // Zero means that the font is left alone.
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("onView");
    QTest::addColumn<bool>("onScreen");
    const QString score = u"Правильных ответов 17 из 20"_s;
    // An empty text is measured as one space, so the label keeps the height of a line instead of
    // collapsing.
    QTest::newRow("emptied: one space") << QString() << 0 << true << true;
    QTest::newRow("new text") << score << 0 << true << true;
    QTest::newRow("new text off view") << score << 0 << false << true;
    QTest::newRow("new text, in a plain widget") << score << 0 << true << false;
    QTest::newRow("new text off view, in a plain widget") << score << 0 << false << false;
    QTest::newRow("larger font") << score << 24 << true << true;
    QTest::newRow("larger font off view, in a plain widget") << score << 24 << false << false;
}

// The label is told its text as any QLabel is, and fits it: one line of it, or one space.
void TestControls::textLabelFitsItsText()
{
    QFETCH(QString, text);
    QFETCH(int, pointSize);
    QFETCH(bool, onView);
    QFETCH(bool, onScreen);
    QWidget* parent = m_form->client();
    // Puts the label in an ordinary child widget, so that fitting cannot depend on the window's
    // client being the direct parent. The widget needs its own show(), since a child added to a
    // visible parent starts hidden.
    if (!onScreen) {
        parent = new QWidget(m_form->client());
        parent->setGeometry(0, 100, 400, 100);
        parent->show();
    }
    auto* label = new TextLabel(parent, QPoint(20, 20));
    label->show();
    // QLabel::setText is not virtual, so through this pointer a version declared in TextLabel
    // would be bypassed; the label has to notice the new text by other means.
    QLabel* plain = label;
    plain->setText(u"Текст, который был до того"_s);
    // Waits until the earlier text has been fitted, so that the final size can only come from
    // refitting.
    QTRY_VERIFY_WITH_TIMEOUT(label->width() > 100, EventTimeoutMs);
    // Text and font now change while the window is hidden, and the size must be right once it is
    // shown again.
    if (!onView)
        m_form->hide();
    plain->setText(text);
    if (pointSize) {
        QFont larger = label->font();
        larger.setPointSize(pointSize);
        label->setFont(larger);
    }
    if (!onView) {
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
    }
    const QFontMetrics metrics(label->font());
    // Taken from the label's current font, so the rows with a larger font expect a larger size.
    const QSize fitted(metrics.horizontalAdvance(text.isEmpty() ? u" "_s : text), metrics.height());
    QTRY_COMPARE_WITH_TIMEOUT(label->size(), fitted, EventTimeoutMs);
    QCOMPARE(label->pos(), QPoint(20, 20));
}

void TestControls::answersMakeRoomForALongQuestion()
{
    auto* group = new AnswerGroup(m_form->client(), Qt::lightGray);
    group->setGeometry(10, 40, 300, 200);
    group->setCaption(u"Короткий вопрос ?"_s);
    group->setItems({u"один"_s, u"два"_s, u"три"_s, u"четыре"_s});
    const int firstTop = group->button(0)->y();
    // Wrapped over several lines, the question pushes the answers down; short again, they go back.
    group->setCaption(
        u"Науки, входящие в раздел частной зоотехнии, разрабатывают такие методы и приемы, которые "
        u"применимы ?"_s);
    QVERIFY(group->button(0)->y() > firstTop);
    // The group keeps its height of 200, so the answers must fit into what the taller question
    // leaves.
    QVERIFY(group->button(3)->geometry().bottom() < group->height());
    group->setCaption(u"Другой короткий вопрос ?"_s);
    // An exact return to the old position: repeated caption changes must not make the answers
    // drift.
    QCOMPARE(group->button(0)->y(), firstTop);
    QCOMPARE(group->items(), (QStringList{u"один"_s, u"два"_s, u"три"_s, u"четыре"_s}));
}

// A teacher's question may have up to six answers, each long: they wrap inside the group, and
// where they do not all fit, the group shows whole answers and scrolls to the one chosen.
void TestControls::longAnswersWrapAndScrollInsideTheGroup()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    auto* group = new AnswerGroup(m_form->client(), Qt::lightGray);
    // The smallest group of the screens.
    group->setGeometry(10, 10, 513, 257);
    group->show();
    group->setCaption(u"Вопрос ?"_s);
    group->setItems({u"один"_s, u"два"_s, u"три"_s, u"четыре"_s});
    // The height of a button when short answers are spread evenly, kept to compare with after the
    // long ones have gone.
    const int evenHeight = group->button(0)->height();
    const QString longAnswer =
        u"Длинный ответ, который не помещается в одну строку группы ответов и потому переносится на "
        u"следующую строку, а за ней, может быть, и на третью, если слов в нём так много, как здесь"_s;

    // Two long answers among short ones: each takes its lines, and all of them fit.
    group->setItems({u"один"_s, longAnswer, u"три"_s, longAnswer, u"пять"_s});
    const QFontMetrics metrics(group->font());
    for (int i = 0; i < 5; ++i) {
        QVERIFY(group->button(i)->isVisible());
        QVERIFY(group->rect().contains(group->button(i)->geometry()));
    }
    // At least two text lines high, which shows that the answer wrapped instead of being cut off.
    QVERIFY(group->button(1)->height() >= 2 * metrics.height());
    QVERIFY(group->button(0)->geometry().bottom() < group->button(1)->y());

    // Six long answers do not fit: whole answers are shown, and the digit of the last brings it in.
    group->setItems(QStringList(6, longAnswer + u" и ещё немного слов, чтобы не поместиться"_s));
    // Found by its object name, so renaming it breaks this lookup. The pointer is used again after
    // the items change, so the bar has to be hidden then, not deleted.
    auto* bar = group->findChild<QScrollBar*>(u"answersScrollBar"_s);
    QVERIFY(bar && bar->isVisible());
    QVERIFY(!group->button(5)->isVisible());
    // An answer that would stick out of the group must be hidden altogether, never shown in part.
    for (int i = 0; i < 6; ++i)
        if (group->button(i)->isVisible())
            QVERIFY(group->rect().contains(group->button(i)->geometry()));
    // Digits count from one, so 6 chooses index 5. The key goes to the form, not to the group or
    // one of its buttons.
    QTest::keyClick(m_form, Qt::Key_6);
    QCOMPARE(group->currentIndex(), 5);
    QVERIFY(group->button(5)->isVisible());
    QVERIFY(group->rect().contains(group->button(5)->geometry()));
    QVERIFY(!group->button(0)->isVisible());
    // The arrow keys go round, bringing each answer in.
    group->button(5)->setFocus();
    // Down on the last answer, index 5, goes round to index 0, which was scrolled out of view
    // until now.
    QTest::keyClick(group->button(5), Qt::Key_Down);
    QCOMPARE(group->currentIndex(), 0);
    QVERIFY(group->button(0)->isVisible());

    // Short answers again: as designed, evenly spread, no scroll bar.
    group->setItems({u"один"_s, u"два"_s, u"три"_s, u"четыре"_s});
    QVERIFY(!bar->isVisible());
    QCOMPARE(group->button(0)->height(), evenHeight);
    for (int i = 0; i < 4; ++i)
        QVERIFY(group->button(i)->isVisible());
}

// A screen reader reads the document as lines, one per paragraph, through its text, and the
// keys move the caret from line to line.
void TestControls::documentReaderGoesLineByLine()
{
    auto* reader = new DocumentReader(m_form->client());
    reader->setGeometry(0, 0, 200, 100);
    reader->setDocument(u"Лекция 1"_s, u"Заголовок\n\n  Первый абзац.  \nВторой абзац.\n\nТретий.\n"_s);
    // Empty lines are dropped and the spaces around a paragraph trimmed, so seven lines of input
    // become four.
    QCOMPARE(reader->text(), u"Заголовок\nПервый абзац.\nВторой абзац.\nТретий."_s);

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(reader);
    QCOMPARE(accessible->role(), QAccessible::Document);
    QCOMPARE(accessible->text(QAccessible::Name), u"Лекция 1"_s);
    QVERIFY(accessible->state().readOnly);
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text);
    // The count must match the text, because offsets found in one are used as caret positions in
    // the other further down.
    QCOMPARE(text->characterCount(), static_cast<int>(reader->text().size()));

    // Reads the line under the caret the way a screen reader would, through the accessible
    // interface. Trimming removes a line break that may come with it.
    auto line = [&] {
        int start = 0;
        int end = 0;
        return text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end).trimmed();
    };
    QCOMPARE(line(), u"Заголовок"_s);
    // The moves build on one another, each starting where the last one left the caret. Down on the
    // last line and Up on the first must stay put, and a page in this short document reaches its
    // end or its start.
    const std::pair<int, QString> moves[] = {
        {Qt::Key_Down, u"Первый абзац."_s}, {Qt::Key_Down, u"Второй абзац."_s},
        {Qt::Key_Up, u"Первый абзац."_s},   {Qt::Key_PageDown, u"Третий."_s},
        {Qt::Key_Down, u"Третий."_s},       {Qt::Key_PageUp, u"Заголовок"_s},
        {Qt::Key_Up, u"Заголовок"_s},
    };
    for (const auto& [key, expected] : moves) {
        QTest::keyClick(reader, static_cast<Qt::Key>(key));
        QCOMPARE(line(), expected);
    }
    QTest::keyClick(reader, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(line(), u"Третий."_s);
    QTest::keyClick(reader, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(line(), u"Заголовок"_s);
    // A reader reading through moves the caret itself.
    text->setCursorPosition(static_cast<int>(reader->text().indexOf(u"Второй")) + 3);
    // The caret was set three characters into the word, so the whole paragraph must come back even
    // from the middle of a line.
    QCOMPARE(line(), u"Второй абзац."_s);
}

// Widgets need a QApplication, which this macro creates; the guiless variant would provide only a
// QCoreApplication.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
