#include "widgets/Accessibility.h"

#include "widgets/AnswerGroup.h"

#include <QAccessibleWidget>

using namespace Qt::StringLiterals;

namespace {

class AnswerGroupAccessible : public QAccessibleWidget
{
public:
    explicit AnswerGroupAccessible(QWidget* group) : QAccessibleWidget(group, QAccessible::Grouping) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const AnswerGroup*>(widget())->caption();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* interfaceFor(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == u"AnswerGroup")
        return new AnswerGroupAccessible(widget);
    if (className == u"Picture")
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    // A screen is a window of its own, named by its caption.
    if (className == u"ScreenWindow" && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void Accessibility::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
}
