#include "widgets/LectureTree.h"

#include "widgets/FocusFrame.h"

#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleFactory>
#include <QTreeWidgetItemIterator>

namespace {
// The classic style draws the dotted connecting lines and the boxed expand buttons.
QStyle* linesStyle()
{
    static QStyle* style = QStyleFactory::create(QStringLiteral("Windows"));
    return style;
}
} // namespace

LectureTree::LectureTree(QWidget* parent) : QTreeWidget(parent)
{
    if (QStyle* style = linesStyle())
        setStyle(style);
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setExpandsOnDoubleClick(true);

    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::Text));
    setPalette(p);
}

int LectureTree::selectedPosition() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return -1;
    int index = 0;
    for (QTreeWidgetItemIterator it(const_cast<LectureTree*>(this)); *it; ++it, ++index) {
        if (*it == selected.first())
            return index;
    }
    return -1;
}

QTreeWidgetItem* LectureTree::itemAtPosition(int index) const
{
    int i = 0;
    for (QTreeWidgetItemIterator it(const_cast<LectureTree*>(this)); *it; ++it, ++i) {
        if (i == index)
            return *it;
    }
    return nullptr;
}

void LectureTree::mousePressEvent(QMouseEvent* event)
{
    // A press on the empty space below the nodes keeps the selection (the item view would
    // clear it), so that the click opens the node that stays selected.
    if (!indexAt(event->position().toPoint()).isValid() && event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void LectureTree::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit entryClicked();
}

void LectureTree::keyPressEvent(QKeyEvent* event)
{
    const bool opens =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (opens && state() != EditingState && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (QTreeWidgetItem* item = currentItem()) {
            setCurrentItem(item);
            item->setSelected(true);
            if (!event->isAutoRepeat())
                emit keyActivated();
        }
        event->accept();
        return;
    }
    // Alt with an arrow is the window's back and forward, never a step in the tree: it reaches
    // the tree only when there is no way back or forward.
    const bool historyKey = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    if (historyKey && (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
        event->ignore();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void LectureTree::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    QTreeWidget::drawRow(painter, option, index);
    // The classic style frames only the text of the current row, and the empty rows have none.
    if (index != currentIndex() || !FocusFrame::shows(this))
        return;
    const QRect row = option.rect.adjusted(0, 0, -1, -1);
    painter->save();
    painter->setPen(QPen(FocusFrame::Colour, 1, Qt::DotLine));
    painter->drawRect(row);
    painter->restore();
}

void LectureTree::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeWidget::currentChanged(current, previous);
    // The frame spans the whole row, lines included, beyond what the item view redraws.
    viewport()->update();
}

void LectureTree::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    viewport()->update();
    // A screen reader hears of the tree itself once the focus has settled, and would say nothing
    // of the row the keys are on: that row is told after it, as the item view does for a move.
    if (QAccessible::isActive()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QModelIndex current = currentIndex();
                if (!hasFocus() || !current.isValid())
                    return;
                selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
                selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
            },
            Qt::QueuedConnection);
    }
}

void LectureTree::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    viewport()->update();
}
