#pragma once

#include <QLayout>

// Docks widgets to the edges of the widget it lays out, in the order they were added: a bottom
// one takes a strip as high as its size hint off the bottom of the room left, a left one a strip
// as wide as its size hint off the left, and the filling ones all share the room that remains,
// one over another. A fixed height or width is the plain way to give a strip its size; a hidden
// widget gives its room to the others.
class DockLayout : public QLayout
{
    Q_OBJECT
public:
    enum class Edge { Bottom, Left, Fill };

    explicit DockLayout(QWidget* parent);
    ~DockLayout() override;

    void addWidget(QWidget* widget, Edge edge);

    // An item added without an edge fills the room that remains.
    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Docked
    {
        QLayoutItem* item;
        Edge edge;
    };
    QSize total(QSize (QLayoutItem::*size)() const) const;

    QList<Docked> m_docked;
};
