#include "screens/LecturesScreen.h"

#include "lectures/LectureCatalogue.h"
#include "screens/Pictures.h"
#include "screens/ScreenPlaces.h"
#include "shell/FirstPaint.h"
#include "widgets/Announcer.h"
#include "widgets/BevelPanel.h"
#include "widgets/Colors.h"
#include "widgets/Controls.h"
#include "widgets/DocumentReader.h"
#include "widgets/LectureTree.h"
#include "widgets/Printing.h"
#include "widgets/ReaderActions.h"
#include "widgets/WebView.h"

#include <QApplication>

using namespace Qt::StringLiterals;

LecturesScreen::LecturesScreen() : Screen(ScreenPlaces::Lectures)
{
    QWidget* area = client();

    auto* buttonStrip = new BevelPanel(area, Colors::InactiveCaption);
    buttonStrip->setObjectName(u"buttonStrip"_s);
    buttonStrip->setAccessibleName(u"Кнопки"_s);
    buttonStrip->setFixedHeight(65);
    dockLayout()->addWidget(buttonStrip, DockLayout::Edge::Bottom);

    m_lectureTree = new LectureTree(area);
    m_lectureTree->setObjectName(u"lectureTree"_s);
    m_lectureTree->setAccessibleName(u"Лекции и лабораторные работы"_s);
    m_lectureTree->setFixedWidth(225);
    m_lectureTree->setIndentation(19);
    QPalette treePalette = m_lectureTree->palette();
    treePalette.setColor(QPalette::Base, Colors::InactiveCaption);
    m_lectureTree->setPalette(treePalette);
    QTreeWidgetItem* parent = nullptr;
    for (const LectureEntry& entry : LectureCatalogue::entries()) {
        const QString text = QString::fromUtf16(entry.text);
        QTreeWidgetItem* item = entry.level == 0 ? new QTreeWidgetItem(m_lectureTree, {text})
                                                 : new QTreeWidgetItem(parent, {text});
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        // The empty entries have no text to show; a screen reader says what they open.
        if (text.isEmpty())
            item->setData(0, Qt::AccessibleTextRole,
                          entry.file ? u"Содержание курса"_s : u"Папка с документами курса"_s);
        if (entry.level == 0)
            parent = item;
    }
    dockLayout()->addWidget(m_lectureTree, DockLayout::Edge::Left);

    m_webView = new WebView(area);
    m_webView->setObjectName(u"webView"_s);
    m_webView->setDocumentFolder(documentFolderUrl());
    m_webView->setAccessibleName(u"Документ"_s);
    dockLayout()->addWidget(m_webView, DockLayout::Edge::Fill);
    // A student who listens learns that the document he asked for is there, and can read it
    // through, line by line.
    m_reader = new DocumentReader(area);
    dockLayout()->addWidget(m_reader, DockLayout::Edge::Fill);
    auto* announcer = new Announcer(area);
    connect(m_webView, &WebView::loadFinished, this, [this, announcer] {
        announcer->announce(u"Открыт документ «%1»"_s.arg(m_webView->title()));
        m_webView->requestPlainText();
    });
    connect(m_webView, &WebView::plainTextReady, m_reader, &DocumentReader::setDocument);

    FlatButton* returnButton = newFlatButton(buttonStrip, "returnButton", {8, 0, 121, 41}, u"Вернуться"_s);
    FlatButton* backButton = newFlatButton(buttonStrip, "backButton", {136, 8, 49, 25}, QString());
    backButton->setGlyph(loadPicture(Pictures::HandLeft), Colors::Olive, u"Назад"_s);
    FlatButton* forwardButton = newFlatButton(buttonStrip, "forwardButton", {192, 8, 49, 25}, QString());
    forwardButton->setGlyph(loadPicture(Pictures::HandRight), Colors::Olive, u"Вперёд"_s);
    FlatButton* quizzesButton =
        newFlatButton(buttonStrip, "quizzesButton", {256, 8, 105, 33}, u"Тестовые занятие"_s);

    connect(m_webView, &WebView::engineFailed, this, &LecturesScreen::engineFailed);
    connect(m_webView, &WebView::stuckPageEnded, this, [this](const QString& name, bool whileLoading) {
        emit noticeRequested(
            whileLoading ? u"Документ «%1» ещё не открылся до конца, и программа прервала его загрузку, "
                           u"чтобы открыть документ, который вы выбрали."_s.arg(name)
                         : u"Документ «%1» не отвечал, и программа прервала его показ. "
                           u"Открыт документ, который вы выбрали."_s.arg(name));
    });
    connect(m_webView, &WebView::browserUnavailable, this, &LecturesScreen::browserUnavailable);
    connect(m_webView, &WebView::printFinished, this, &LecturesScreen::printFinished);
    connect(m_webView, &WebView::passageMissing, this, [this](const QString& name) {
        emit noticeRequested(u"В документе «%1» нет места, на которое ведёт ссылка: вероятно, документ "
                             u"изменили. Найдите нужное место в нём сами."_s.arg(name));
    });
    connect(m_webView, &WebView::printCancelled, this, [this](const QString& name) {
        emit noticeRequested(u"Печать документа «%1» отменена."_s.arg(name));
    });
    // The keys every browser and document viewer has, wherever the focus is on the screen.
    m_readerActions = new ReaderActions(m_webView);
    addActions(m_readerActions->actions());
    connect(m_webView, &WebView::contextMenuRequested, m_readerActions, &ReaderActions::showMenu);
    m_buttons = {returnButton, backButton, forwardButton, quizzesButton};

    onEvent(m_lectureTree, &LectureTree::entryClicked, this, &LecturesScreen::openSelectedLecture);
    onEvent(m_lectureTree, &LectureTree::keyActivated, this, &LecturesScreen::openSelectedLecture);
    onEvent(returnButton, &FlatButton::clicked, this, &LecturesScreen::leave);
    onEvent(backButton, &FlatButton::clicked, this, &LecturesScreen::goBack);
    onEvent(forwardButton, &FlatButton::clicked, this, &LecturesScreen::goForward);
    onEvent(quizzesButton, &FlatButton::clicked, this, &LecturesScreen::openQuizMenu);
}

// Tab goes from the tree to the document (its text for a screen reader, then what the view offers:
// the page, which steps through its links itself, and the find bar when it is open), then along
// the strip, and round again. The engine makes the widgets that draw the page later than the
// screen, and puts them wherever it likes in the screen's focus chain: the order is kept here
// rather than in that chain.
bool LecturesScreen::focusNextPrevChild(bool next)
{
    QList<QWidget*> order{m_lectureTree};
    // An empty view has nothing to read: the document's text is a stop once one is shown.
    if (m_webView->hasDocument() && !m_reader->text().isEmpty())
        order << m_reader;
    order << m_webView->focusStops();
    for (FlatButton* button : std::as_const(m_buttons))
        order << button;
    order.removeIf([](const QWidget* widget) {
        return !widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus);
    });
    QWidget* focused = QApplication::focusWidget();
    const auto at = std::find_if(order.cbegin(), order.cend(), [focused](QWidget* widget) {
        return widget == focused || widget->isAncestorOf(focused);
    });
    if (at == order.cend())
        return ScreenWindow::focusNextPrevChild(next);
    const qsizetype here = at - order.cbegin();
    order[(here + (next ? 1 : order.size() - 1)) % order.size()]->setFocus(next ? Qt::TabFocusReason
                                                                                : Qt::BacktabFocusReason);
    return true;
}

void LecturesScreen::prepareShow()
{
    if (!m_webView->hasEngine())
        WebView::checkEngine();
}

void LecturesScreen::showEvent(QShowEvent* event)
{
    ScreenWindow::showEvent(event);
    // The screen is painted first: its first state, an empty view, needs no engine, and the
    // student sees the screen at once.
    if (!m_webView->hasEngine() && !m_engineWaitsForPaint && windowHandle()) {
        m_engineWaitsForPaint = true;
        afterFirstPaint(this, m_webView, [this] {
            m_engineWaitsForPaint = false;
            m_webView->startEngine();
        });
    }
}

// The screen has appeared, but cannot show a document: the student is told why and is back
// where he came from, as if the screen had not opened.
void LecturesScreen::engineFailed(const QString& message)
{
    if (isVisible())
        emit previousScreenRequested();
    emit errorOccurred(message);
}

// A link to a web page that no browser opened: the student learns why nothing happened, and
// where the link leads, to open it elsewhere.
void LecturesScreen::browserUnavailable(const QUrl& url)
{
    // The address on a line of its own: nothing of the sentence reads as part of it.
    emit noticeRequested(
        u"Не удалось открыть адрес\n%1\n\nНа этом компьютере не найден браузер, который мог бы его "
        u"показать. Откройте этот адрес на другом компьютере или обратитесь к преподавателю."_s.arg(
            url.toDisplayString()));
}

void LecturesScreen::printFinished(bool ok, const QString& file)
{
    emit noticeRequested(printOutcome(ok, file));
}

void LecturesScreen::showPlace(const CoursePlace& place)
{
    // A teacher's test may name a document of the course folder that is none of the tree's: the
    // tree then shows no entry.
    if (const int position = LectureCatalogue::positionOf(place.document); position >= 0)
        m_lectureTree->setCurrentItem(m_lectureTree->itemAtPosition(position));
    else
        m_lectureTree->clearSelection();
    m_webView->navigate(documentUrl(place));
}

// The tree has handled the click already: whatever node is selected now is the one to open,
// wherever in the tree the click landed.
void LecturesScreen::openSelectedLecture()
{
    const int position = m_lectureTree->selectedPosition();
    if (position < 0)
        return;
    m_webView->navigate(documentUrl(position));
}

void LecturesScreen::leave()
{
    emit wayChosen(Way::Return);
}

void LecturesScreen::goBack()
{
    m_webView->goBack();
}

void LecturesScreen::goForward()
{
    m_webView->goForward();
}

void LecturesScreen::openQuizMenu()
{
    emit wayChosen(Way::Quizzes);
}
