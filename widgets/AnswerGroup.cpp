#include "widgets/AnswerGroup.h"

#include "widgets/FocusFrame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWheelEvent>

#include <algorithm>
#include <numeric>
#include <qdrawutil.h>

using namespace Qt::StringLiterals;

namespace {
constexpr int Margin = 8;

// A click anywhere on an answer's row chooses it, not only on the circle and the text. An answer
// too long for its row's width wraps onto further lines.
class RadioItem : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

    // The height the answer needs at that width: a radio button's own, or that of its lines.
    int neededHeight(int width) const
    {
        const int single = sizeHint().height();
        if (!wraps(width))
            return single;
        const QRect lines = fontMetrics().boundingRect(QRect(0, 0, std::max(1, width - textLeft()), 100000),
                                                       Qt::TextWordWrap, text());
        return std::max(single, lines.height() + 4);
    }

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }

    void paintEvent(QPaintEvent* event) override
    {
        if (wraps(width()))
            paintWrapped();
        else
            QRadioButton::paintEvent(event);
        // The style's own focus mark is faint; from the keyboard the whole answer is framed.
        if (!FocusFrame::shows(this))
            return;
        QPainter painter(this);
        const int height = qMin(this->height(), std::max(fontMetrics().height() + 8, textHeight() + 8));
        FocusFrame::draw(painter, QRectF(0, (this->height() - height) / 2.0, width(), height));
    }

private:
    int textLeft() const
    {
        return style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this) +
               style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this);
    }
    bool wraps(int width) const { return fontMetrics().horizontalAdvance(text()) > width - textLeft(); }
    int textHeight() const
    {
        return wraps(width()) ? fontMetrics()
                                    .boundingRect(QRect(0, 0, std::max(1, width() - textLeft()), 100000),
                                                  Qt::TextWordWrap, text())
                                    .height()
                              : fontMetrics().height();
    }

    void paintWrapped()
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QRect textRect(textLeft(), 0, width() - textLeft(), height());
        constexpr int flags = Qt::TextWordWrap | Qt::AlignVCenter | Qt::AlignLeft;
        const QRect lines = fontMetrics().boundingRect(textRect, flags, text());
        const int indicatorWidth = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, this);
        const int indicatorHeight = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this);
        // The circle stands beside the first line.
        option.rect = QRect(0, lines.top() + (fontMetrics().height() - indicatorHeight) / 2, indicatorWidth,
                            indicatorHeight);
        painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, option);
        painter.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(textRect, flags, text());
    }
};

// A grouping, named by the question's place and the question.
class AnswerGroupAccessible : public QAccessibleWidget
{
public:
    explicit AnswerGroupAccessible(AnswerGroup* group) : QAccessibleWidget(group, QAccessible::Grouping) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            const auto* group = static_cast<const AnswerGroup*>(widget());
            return group->place().isEmpty() ? group->caption() : group->place() + u". "_s + group->caption();
        }
        return QAccessibleWidget::text(kind);
    }
};
} // namespace

QAccessibleInterface* newAnswerGroupAccessible(AnswerGroup* group)
{
    return new AnswerGroupAccessible(group);
}

AnswerGroup::AnswerGroup(QWidget* parent, const QColor& color) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Button, color);
    setPalette(p);
    m_group.setExclusive(true);
    connect(&m_group, &QButtonGroup::idToggled, this, [this] { updateTabStop(); });

    // The digits choose an answer by the number it carries, wherever the focus is on the screen.
    for (int number = 1; number <= MaxItems; ++number) {
        auto* digit =
            new QShortcut(QKeySequence(Qt::Key_0 + number), this, [this, number] { choose(number - 1); });
        digit->setContext(Qt::WindowShortcut);
    }
}

void AnswerGroup::choose(int index)
{
    QRadioButton* target = button(index);
    if (!target)
        return;
    const QWidget* focused = QApplication::focusWidget();
    const bool focusHere = focused && isAncestorOf(focused);
    showItem(index);
    target->setChecked(true);
    if (focusHere)
        target->setFocus(Qt::TabFocusReason);
}

void AnswerGroup::updateTabStop()
{
    QAbstractButton* stop = m_group.checkedButton() ? m_group.checkedButton() : m_buttons.value(0);
    for (QRadioButton* button : std::as_const(m_buttons))
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool AnswerGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int at = static_cast<int>(m_buttons.indexOf(static_cast<QRadioButton*>(watched)));
    const int count = static_cast<int>(m_buttons.size());
    if (at < 0 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QWidget::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        // Around the group, as radio buttons go.
        choose((at + count - 1) % count);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        choose((at + 1) % count);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!key->isAutoRepeat())
            emit submitted();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void AnswerGroup::setCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    // Only the caption's own place is drawn anew; the answers move only when the caption takes
    // another number of lines.
    const QRect before = m_captionRect;
    measureCaption();
    if (m_captionRect.height() != before.height())
        arrangeButtons();
    update(before.united(m_captionRect).adjusted(-2, 0, 2, 0));
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void AnswerGroup::setPlace(const QString& place)
{
    if (place == m_place)
        return;
    m_place = place;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void AnswerGroup::announceQuestion()
{
    if (!QAccessible::isActive() || m_buttons.isEmpty() || !isVisible())
        return;
    QAbstractButton* target = m_group.checkedButton() ? m_group.checkedButton() : m_buttons.first();
    // The messages that came before may have left no window active.
    if (!window()->isActiveWindow())
        window()->activateWindow();
    // Focus that arrives anew is what a reader speaks, with the group around it.
    if (target->hasFocus())
        target->clearFocus();
    target->setFocus(Qt::OtherFocusReason);
}

void AnswerGroup::setItems(const QStringList& items)
{
    const bool countChanges = m_buttons.size() != items.size();
    while (m_buttons.size() > items.size()) {
        QRadioButton* button = m_buttons.takeLast();
        m_group.removeButton(button);
        delete button;
    }
    while (m_buttons.size() < items.size()) {
        QRadioButton* button = new RadioItem(this);
        button->setObjectName(QStringLiteral("answer%1").arg(m_buttons.size() + 1));
        m_group.addButton(button, static_cast<int>(m_buttons.size()));
        m_buttons.append(button);
        button->installEventFilter(this);
        button->show();
    }
    updateTabStop();
    bool textsChange = countChanges;
    for (int i = 0; i < items.size(); ++i) {
        textsChange = textsChange || m_buttons[i]->text() != items[i];
        m_buttons[i]->setText(items[i]);
        m_buttons[i]->setAccessibleName(items[i]);
    }
    // A new question is shown from its first answer; answers that wrap may need other heights.
    if (textsChange) {
        m_firstShown = 0;
        arrangeButtons();
    }
}

void AnswerGroup::clearSelection()
{
    // An exclusive group keeps one button checked; it lets go only while it is not exclusive.
    m_group.setExclusive(false);
    for (QRadioButton* button : std::as_const(m_buttons))
        button->setChecked(false);
    m_group.setExclusive(true);
    updateTabStop();
}

QStringList AnswerGroup::items() const
{
    QStringList items;
    for (const QRadioButton* button : m_buttons)
        items << button->text();
    return items;
}

void AnswerGroup::measureCaption()
{
    const QRect available(Margin, 0, qMax(0, width() - 2 * Margin), 10000);
    const QRect text = fontMetrics().boundingRect(available, Qt::TextWordWrap, m_caption);
    m_captionRect = {Margin, 0, qMin(text.width() + 4, available.width()),
                     qMax(text.height(), fontMetrics().height())};
}

void AnswerGroup::setMessage(const QString& text)
{
    setItems({});
    if (!m_message) {
        m_message = new QLabel(this);
        m_message->setObjectName(QStringLiteral("message"));
        m_message->setTextFormat(Qt::PlainText);
        m_message->setWordWrap(true);
        m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        m_message->setFocusPolicy(Qt::StrongFocus);
    }
    m_message->setText(text);
    m_message->setAccessibleName(text);
    m_message->show();
    arrangeButtons();
}

QString AnswerGroup::message() const
{
    return m_message ? m_message->text() : QString();
}

void AnswerGroup::arrangeButtons()
{
    const QRect caption = m_captionRect;
    const int top = caption.bottom() + 3;
    const int height = qMax(0, this->height() - top - 4);
    if (m_message)
        m_message->setGeometry(Margin, top + 4, qMax(0, width() - 2 * Margin), qMax(0, height - 4));
    if (m_buttons.isEmpty()) {
        hideScrollBar();
        return;
    }
    const int count = static_cast<int>(m_buttons.size());
    const int evenHeight = height / count;
    const auto neededHeights = [&](int width) {
        QList<int> heights;
        for (QRadioButton* button : std::as_const(m_buttons))
            heights << static_cast<RadioItem*>(button)->neededHeight(width);
        return heights;
    };
    const int width = qMax(0, this->width() - 2 * Margin);
    QList<int> heights = neededHeights(width);
    const int needed = std::accumulate(heights.cbegin(), heights.cend(), 0);

    if (std::all_of(heights.cbegin(), heights.cend(), [&](int h) { return h <= evenHeight; })) {
        // As designed: the answers spread evenly over the group.
        hideScrollBar();
        for (int i = 0; i < count; ++i) {
            m_buttons[i]->setGeometry(Margin, top + i * evenHeight, width, evenHeight);
            m_buttons[i]->show();
        }
        return;
    }
    if (needed <= height) {
        // Long answers take the lines they need, and the rest of the room is shared out.
        hideScrollBar();
        const int extra = (height - needed) / count;
        int y = top;
        for (int i = 0; i < count; ++i) {
            m_buttons[i]->setGeometry(Margin, y, width, heights[i] + extra);
            m_buttons[i]->show();
            y += heights[i] + extra;
        }
        return;
    }

    // More than the group holds: whole answers from the first shown on, and a scroll bar, made
    // only for such a question (a reader would find even a hidden one among the answers).
    if (!m_scrollBar) {
        m_scrollBar = new QScrollBar(Qt::Vertical, this);
        m_scrollBar->setObjectName(QStringLiteral("answersScrollBar"));
        m_scrollBar->setAccessibleName(QStringLiteral("Прокрутка ответов"));
        m_scrollBar->setFocusPolicy(Qt::NoFocus);
        m_scrollBar->setPageStep(1);
        connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int first) { showFrom(first); });
    }
    const int barWidth = m_scrollBar->sizeHint().width();
    m_scrollBar->setGeometry(this->width() - barWidth - 2, top, barWidth, height);
    heights = neededHeights(qMax(0, width - barWidth - 2));
    int lastFirst = count - 1;
    for (int room = height - heights.constLast(); lastFirst > 0 && heights[lastFirst - 1] <= room;
         --lastFirst)
        room -= heights[lastFirst - 1];
    for (int i = 0; i < count; ++i)
        m_buttons[i]->resize(qMax(0, width - barWidth - 2), heights[i]);
    {
        const QSignalBlocker quiet(m_scrollBar);
        m_scrollBar->setRange(0, lastFirst);
    }
    m_scrollBar->show();
    showFrom(std::min(m_firstShown, lastFirst));
}

void AnswerGroup::hideScrollBar()
{
    if (m_scrollBar)
        m_scrollBar->hide();
}

bool AnswerGroup::scrolls() const
{
    return m_scrollBar && !m_scrollBar->isHidden();
}

void AnswerGroup::showFrom(int first)
{
    if (!scrolls())
        return;
    first = std::clamp(first, m_scrollBar->minimum(), m_scrollBar->maximum());
    m_firstShown = first;
    {
        const QSignalBlocker quiet(m_scrollBar);
        m_scrollBar->setValue(first);
    }
    const int top = m_captionRect.bottom() + 3;
    const int bottom = top + qMax(0, height() - top - 4);
    int y = top;
    for (int i = 0; i < m_buttons.size(); ++i) {
        QRadioButton* button = m_buttons[i];
        const bool shown = i >= first && (i == first || y + button->height() <= bottom);
        if (shown) {
            button->move(Margin, y);
            y += button->height();
        }
        button->setVisible(shown);
    }
}

void AnswerGroup::showItem(int index)
{
    if (!scrolls() || index < 0 || index >= m_buttons.size() || m_buttons[index]->isVisibleTo(this))
        return;
    if (index < m_firstShown) {
        showFrom(index);
        return;
    }
    // The smallest step forward that brings it in.
    for (int first = m_firstShown + 1; first <= index; ++first) {
        showFrom(first);
        if (m_buttons[index]->isVisibleTo(this))
            return;
    }
}

void AnswerGroup::wheelEvent(QWheelEvent* event)
{
    if (!scrolls()) {
        QWidget::wheelEvent(event);
        return;
    }
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        showFrom(m_firstShown - steps);
    event->accept();
}

void AnswerGroup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect caption = m_captionRect;
    const int frameTop = fontMetrics().height() / 2;
    qDrawShadeRect(&painter, QRect(0, frameTop, width(), height() - frameTop), palette(), true, 1);
    painter.fillRect(caption.adjusted(-2, 0, 0, 0), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption.adjusted(2, 0, 0, 0), Qt::TextWordWrap, m_caption);
}

void AnswerGroup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    measureCaption();
    arrangeButtons();
}

void AnswerGroup::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        measureCaption();
        arrangeButtons();
    }
}
