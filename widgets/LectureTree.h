#pragma once

#include <QTreeWidget>

// A tree with connecting lines, lines at the root and expand buttons, that raises entryClicked after
// it has handled a mouse click itself, wherever in it the click landed, and keyActivated when
// Enter or Space is pressed on a node, which it then selects. The arrow keys only move the
// selection. The selection highlight hides while the tree does not have the focus; the row the
// keyboard is on is framed while the student works with the keyboard.
class LectureTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit LectureTree(QWidget* parent);

    // The depth-first position of the selected node, parents before their children, or -1.
    int selectedPosition() const;
    QTreeWidgetItem* itemAtPosition(int index) const;

signals:
    void entryClicked();
    void keyActivated();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
