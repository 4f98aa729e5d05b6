#include "widgets/ReaderActions.h"

#include "widgets/DocumentSearch.h"
#include "widgets/DocumentZoom.h"
#include "widgets/WebView.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// The keys every browser and document viewer has for that command here, and those given beside
// them.
QList<QKeySequence> keysOf(QKeySequence::StandardKey standard, const QList<QKeySequence>& more = {})
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    for (const QKeySequence& key : more)
        if (!keys.contains(key))
            keys << key;
    return keys;
}

} // namespace

ReaderActions::ReaderActions(WebView* view) : QObject(view), m_view(view)
{
    add(Back, "backAction", u"Назад"_s, keysOf(QKeySequence::Back, {QKeySequence(Qt::Key_Back)}));
    add(Forward, "forwardAction", u"Вперёд"_s,
        keysOf(QKeySequence::Forward, {QKeySequence(Qt::Key_Forward)}));
    add(Copy, "copyAction", u"Копировать"_s, keysOf(QKeySequence::Copy));
    add(SelectAll, "selectAllAction", u"Выделить всё"_s, keysOf(QKeySequence::SelectAll));
    add(Find, "findAction", u"Найти в лекции…"_s, keysOf(QKeySequence::Find));
    add(FindNext, "findNextAction", u"Найти далее"_s, keysOf(QKeySequence::FindNext));
    add(FindPrevious, "findPreviousAction", u"Предыдущее совпадение"_s, keysOf(QKeySequence::FindPrevious));
    // Ctrl and "=" too: "+" is on the same key, and it is what most keyboards give without Shift.
    add(ZoomIn, "zoomInAction", u"Крупнее"_s,
        keysOf(QKeySequence::ZoomIn, {QKeySequence(Qt::CTRL | Qt::Key_Equal)}));
    add(ZoomOut, "zoomOutAction", u"Мельче"_s, keysOf(QKeySequence::ZoomOut));
    add(ZoomReset, "zoomResetAction", u"Обычный размер"_s, {QKeySequence(Qt::CTRL | Qt::Key_0)});
    add(Print, "printAction", u"Печать…"_s, keysOf(QKeySequence::Print));
    // Ctrl+C and Ctrl+A stay the keys of whatever has the focus: the page's own, the tree's, the
    // find field's. These two show them in the menu, and act from there.
    for (Command command : {Copy, SelectAll})
        action(command)->setShortcutContext(Qt::WidgetShortcut);

    connect(action(Back), &QAction::triggered, view, &WebView::goBack);
    connect(action(Forward), &QAction::triggered, view, &WebView::goForward);
    connect(action(Copy), &QAction::triggered, view, &WebView::copy);
    connect(action(SelectAll), &QAction::triggered, view, &WebView::selectAll);
    DocumentSearch* search = view->search();
    connect(action(Find), &QAction::triggered, search, &DocumentSearch::showBar);
    connect(action(FindNext), &QAction::triggered, search, &DocumentSearch::findNext);
    connect(action(FindPrevious), &QAction::triggered, search, &DocumentSearch::findPrevious);
    DocumentZoom* zoom = view->zoom();
    connect(action(ZoomIn), &QAction::triggered, zoom, &DocumentZoom::zoomIn);
    connect(action(ZoomOut), &QAction::triggered, zoom, &DocumentZoom::zoomOut);
    connect(action(ZoomReset), &QAction::triggered, zoom, &DocumentZoom::reset);
    connect(action(Print), &QAction::triggered, view, &WebView::print);

    connect(view, &WebView::engineReady, this, &ReaderActions::updateEnabled);
    connect(view, &WebView::loadFinished, this, &ReaderActions::updateEnabled);
    // A step's new document has its title before it has loaded: the way back is there already.
    connect(view, &WebView::titleChanged, this, &ReaderActions::updateEnabled);
    // A step to a passage of the document on view loads nothing.
    connect(view, &WebView::urlChanged, this, &ReaderActions::updateEnabled);
    connect(view, &WebView::rendererDied, this, &ReaderActions::updateEnabled);
    updateEnabled();
}

void ReaderActions::add(Command command, const char* name, const QString& text,
                        const QList<QKeySequence>& keys)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    // While the screen that adds them is on view (one screen is at a time) and no message box is
    // open. As window shortcuts they were not matched to keys from the window system once the
    // engine was in the window, though the screen was the active one; only to keys sent by tests.
    action->setShortcutContext(Qt::ApplicationShortcut);
    m_actions[command] = action;
}

QList<QAction*> ReaderActions::actions() const
{
    return {m_actions.cbegin(), m_actions.cend()};
}

void ReaderActions::updateEnabled()
{
    const bool shown = m_view->hasDocument();
    action(Back)->setEnabled(m_view->canGoBack());
    action(Forward)->setEnabled(m_view->canGoForward());
    action(Copy)->setEnabled(m_view->hasSelection());
    action(SelectAll)->setEnabled(shown);
    action(Print)->setEnabled(shown);
}

void ReaderActions::showMenu(const QPoint& globalPosition)
{
    // The selection as it is now: the student may have made one since the view last reported.
    updateEnabled();
    // One menu at a time: the one before goes.
    delete m_view->findChild<QMenu*>(u"viewMenu"_s, Qt::FindDirectChildrenOnly);
    auto* menu = new QMenu(m_view);
    menu->setObjectName(u"viewMenu"_s);
    menu->setAccessibleName(u"Действия с лекцией"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addActions({action(Back), action(Forward)});
    menu->addSeparator();
    menu->addActions({action(Copy), action(SelectAll)});
    menu->addSeparator();
    menu->addActions({action(Find), action(Print)});
    menu->popup(globalPosition);
}
