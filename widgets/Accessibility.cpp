#include "widgets/Accessibility.h"

#include "widgets/AnswerGroup.h"
#include "widgets/DocumentReader.h"

#include <QAccessibleWidget>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

class AnswerGroupAccessible : public QAccessibleWidget
{
public:
    explicit AnswerGroupAccessible(QWidget* group) : QAccessibleWidget(group, QAccessible::Grouping) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            const auto* group = static_cast<const AnswerGroup*>(widget());
            return group->place().isEmpty() ? group->caption() : group->place() + u". "_s + group->caption();
        }
        return QAccessibleWidget::text(kind);
    }
};

// The document's text as a read-only document a reader reads line by line, and through.
class DocumentReaderAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit DocumentReaderAccessible(QWidget* reader) : QAccessibleWidget(reader, QAccessible::Document) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return reader()->title().isEmpty() ? u"Документ"_s : reader()->title();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return reader()->caret(); }
    void setCursorPosition(int position) override { reader()->setCaret(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return reader()->text().mid(startOffset, endOffset - startOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override
    {
        if (boundary != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
        // A line is a paragraph, with its line break.
        *startOffset = reader()->lineStart(offset);
        *endOffset = reader()->nextLineStart(offset);
        if (*endOffset <= *startOffset)
            *endOffset = characterCount();
        return text(*startOffset, *endOffset);
    }
    int characterCount() const override { return static_cast<int>(reader()->text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    DocumentReader* reader() const { return static_cast<DocumentReader*>(widget()); }
};

QAccessibleInterface* interfaceFor(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == u"AnswerGroup")
        return new AnswerGroupAccessible(widget);
    if (className == u"DocumentReader")
        return new DocumentReaderAccessible(widget);
    if (className == u"Announcer")
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (className == u"Picture")
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    // A screen, and a window over one, is a window of its own, named by its caption.
    if ((className == u"ScreenWindow" || className == u"SideWindow") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

// A widget whose name changed while nobody could see it owes the change once shown; it keeps
// that itself.
constexpr char RenamedWhileHidden[] = "renamedWhileHidden";

bool isHiddenWidget(QObject* object)
{
    return object && object->isWidgetType() && !static_cast<QWidget*>(object)->isVisible();
}

// Screens are made hidden and shown later. A screen reader that hears of a control while it is
// hidden (its name set as the screen is made, say) looks at it and keeps it as invisible for
// good: the toolkit later tells it only that the control is showing, never that it became
// visible, and the reader then skips it. So what happens to a hidden control is told when it is
// shown, and only its showing and its end are told while it is hidden.
void passOn(QAccessibleEvent* event)
{
    QObject* object = event->object();
    switch (event->type()) {
    case QAccessible::ObjectDestroyed:
    case QAccessible::ObjectHide:
    case QAccessible::ObjectCreated:
    case QAccessible::ObjectReorder:
    case QAccessible::ParentChanged:
        break;
    default:
        if (isHiddenWidget(object)) {
            if (event->type() == QAccessible::NameChanged)
                object->setProperty(RenamedWhileHidden, true);
            return;
        }
        break;
    }
    QAccessible::installUpdateHandler(nullptr);
    // The name first: a reader may speak what appears, and should speak it by its new name.
    if (event->type() == QAccessible::ObjectShow && object && object->property(RenamedWhileHidden).toBool()) {
        object->setProperty(RenamedWhileHidden, QVariant());
        QAccessibleEvent renamed(object, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(passOn);
}

} // namespace

void Accessibility::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        QAccessible::installUpdateHandler(passOn);
        return true;
    }();
    Q_UNUSED(installed);
}
