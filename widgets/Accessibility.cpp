#include "widgets/Accessibility.h"

#include "widgets/AnswerGroup.h"
#include "widgets/DocumentReader.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface* interfaceFor(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == u"AnswerGroup")
        return newAnswerGroupAccessible(static_cast<AnswerGroup*>(widget));
    if (className == u"DocumentReader")
        return newDocumentReaderAccessible(static_cast<DocumentReader*>(widget));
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
    QAccessible::installFactory(interfaceFor);
    QAccessible::installUpdateHandler(passOn);
}
