#pragma once

#include <QTreeWidget>

// A tree with connecting lines, lines at the root and expand buttons, that raises Clicked after
// it has handled a mouse click itself, wherever in it the click landed. The selection highlight
// hides while the tree does not have the focus.
class TTreeView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TTreeView(QWidget* parent);

    // The depth-first position of the selected node, parents before their children, or -1.
    int SelectedAbsoluteIndex() const;
    QTreeWidgetItem* ItemAtAbsoluteIndex(int index) const;

signals:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
