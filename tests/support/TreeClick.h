#pragma once

#include "widgets/LectureTree.h"

#include <QTest>

// Clicks an entry of the lecture tree as the student does: its part of the tree opened, the entry
// scrolled into view, a click in the middle of its row.
inline void clickEntry(LectureTree* tree, QTreeWidgetItem* item)
{
    if (item->parent())
        item->parent()->setExpanded(true);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}
