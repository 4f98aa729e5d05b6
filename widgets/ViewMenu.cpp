#include "widgets/ViewMenu.h"

#include "widgets/DocumentSearch.h"
#include "widgets/WebView.h"

#include <QMenu>

using namespace Qt::StringLiterals;

void showViewMenu(WebView* view, const QPoint& globalPosition)
{
    // One menu at a time: the one before goes.
    delete view->findChild<QMenu*>(u"viewMenu"_s, Qt::FindDirectChildrenOnly);
    auto* menu = new QMenu(view);
    menu->setObjectName(u"viewMenu"_s);
    menu->setAccessibleName(u"Действия с лекцией"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [menu](const QString& text, const QKeySequence& keys, bool enabled, auto* receiver,
                            auto handler) {
        QAction* action = menu->addAction(text, receiver, handler);
        action->setShortcut(keys);
        action->setEnabled(enabled);
    };
    const bool shown = view->hasDocument();
    add(u"Назад"_s, QKeySequence(Qt::ALT | Qt::Key_Left), view->canGoBack(), view, &WebView::goBack);
    add(u"Вперёд"_s, QKeySequence(Qt::ALT | Qt::Key_Right), view->canGoForward(), view, &WebView::goForward);
    menu->addSeparator();
    add(u"Копировать"_s, QKeySequence::Copy, view->hasSelection(), view, &WebView::copy);
    add(u"Выделить всё"_s, QKeySequence::SelectAll, shown, view, &WebView::selectAll);
    menu->addSeparator();
    add(u"Найти в лекции…"_s, QKeySequence::Find, shown, view->search(), &DocumentSearch::showBar);
    add(u"Печать…"_s, QKeySequence::Print, shown, view, &WebView::print);
    menu->popup(globalPosition);
}
