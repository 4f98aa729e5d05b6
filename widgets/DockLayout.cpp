#include "widgets/DockLayout.h"

DockLayout::DockLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

DockLayout::~DockLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void DockLayout::addWidget(QWidget* widget, Edge edge)
{
    addChildWidget(widget);
    m_docked.append({new QWidgetItem(widget), edge});
    invalidate();
}

void DockLayout::addItem(QLayoutItem* item)
{
    m_docked.append({item, Edge::Fill});
    invalidate();
}

QLayoutItem* DockLayout::itemAt(int index) const
{
    return index >= 0 && index < m_docked.size() ? m_docked.at(index).item : nullptr;
}

QLayoutItem* DockLayout::takeAt(int index)
{
    if (index < 0 || index >= m_docked.size())
        return nullptr;
    QLayoutItem* item = m_docked.takeAt(index).item;
    invalidate();
    return item;
}

int DockLayout::count() const
{
    return static_cast<int>(m_docked.size());
}

QSize DockLayout::sizeHint() const
{
    return total(&QLayoutItem::sizeHint);
}

QSize DockLayout::minimumSize() const
{
    return total(&QLayoutItem::minimumSize);
}

// The strips side by side, around the largest of the filling items.
QSize DockLayout::total(QSize (QLayoutItem::*size)() const) const
{
    QSize fill(0, 0);
    int left = 0;
    int bottom = 0;
    for (const Docked& docked : m_docked) {
        const QSize itemSize = (docked.item->*size)();
        switch (docked.edge) {
        case Edge::Bottom:
            bottom += itemSize.height();
            break;
        case Edge::Left:
            left += itemSize.width();
            break;
        case Edge::Fill:
            fill = fill.expandedTo(itemSize);
            break;
        }
    }
    return QSize(left + fill.width(), bottom + fill.height()).grownBy(contentsMargins());
}

void DockLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    QRect room = contentsRect();
    // The bottom strips first, so that they run the whole width; then the left ones, between the
    // top and the bottom strips.
    for (const Edge edge : {Edge::Bottom, Edge::Left, Edge::Fill}) {
        for (const Docked& docked : std::as_const(m_docked)) {
            if (docked.edge != edge)
                continue;
            switch (edge) {
            case Edge::Bottom: {
                const int height = docked.item->sizeHint().height();
                docked.item->setGeometry(
                    QRect(room.left(), room.bottom() + 1 - height, room.width(), height));
                room.setBottom(room.bottom() - height);
                break;
            }
            case Edge::Left: {
                const int width = docked.item->sizeHint().width();
                docked.item->setGeometry(QRect(room.left(), room.top(), width, room.height()));
                room.setLeft(room.left() + width);
                break;
            }
            case Edge::Fill:
                docked.item->setGeometry(room);
                break;
            }
        }
    }
}
