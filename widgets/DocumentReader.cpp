#include "widgets/DocumentReader.h"

#include "widgets/FocusFrame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
// About a screenful of paragraphs.
constexpr int PageLines = 10;

// The document's text as a read-only document a reader reads line by line, and through.
class DocumentReaderAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit DocumentReaderAccessible(DocumentReader* reader)
        : QAccessibleWidget(reader, QAccessible::Document)
    {
    }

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
} // namespace

QAccessibleInterface* newDocumentReaderAccessible(DocumentReader* reader)
{
    return new DocumentReaderAccessible(reader);
}

DocumentReader::DocumentReader(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("documentReader"));
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DocumentReader::setDocument(const QString& title, const QString& text)
{
    const QString before = m_text;
    m_title = title;
    // Blank lines carry nothing to read: a reader would only say that they are empty.
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        const QString kept = line.trimmed();
        if (!kept.isEmpty())
            lines << kept;
    }
    m_text = lines.join(u'\n');
    m_caret = 0;
    update();
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleTextUpdateEvent updated(this, 0, before, m_text);
    QAccessible::updateAccessibility(&updated);
    QAccessibleTextCursorEvent moved(this, m_caret);
    QAccessible::updateAccessibility(&moved);
}

void DocumentReader::setCaret(int offset)
{
    offset = qBound(0, offset, static_cast<int>(m_text.size()));
    if (offset == m_caret)
        return;
    m_caret = offset;
    QAccessibleTextCursorEvent moved(this, m_caret);
    QAccessible::updateAccessibility(&moved);
}

int DocumentReader::lineStart(int offset) const
{
    if (offset <= 0)
        return 0;
    const qsizetype newline = m_text.lastIndexOf(u'\n', qMin<qsizetype>(offset, m_text.size()) - 1);
    return newline < 0 ? 0 : static_cast<int>(newline) + 1;
}

int DocumentReader::nextLineStart(int offset) const
{
    const qsizetype newline = m_text.indexOf(u'\n', lineStart(offset));
    return newline < 0 ? lineStart(offset) : static_cast<int>(newline) + 1;
}

int DocumentReader::previousLineStart(int offset) const
{
    const int start = lineStart(offset);
    return start == 0 ? 0 : lineStart(start - 1);
}

void DocumentReader::keyPressEvent(QKeyEvent* event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    int caret = m_caret;
    switch (event->key()) {
    case Qt::Key_Down:
        caret = nextLineStart(caret);
        break;
    case Qt::Key_Up:
        caret = previousLineStart(caret);
        break;
    case Qt::Key_PageDown:
        for (int i = 0; i < PageLines; ++i)
            caret = nextLineStart(caret);
        break;
    case Qt::Key_PageUp:
        for (int i = 0; i < PageLines; ++i)
            caret = previousLineStart(caret);
        break;
    case Qt::Key_Home:
        caret = control ? 0 : lineStart(caret);
        break;
    case Qt::Key_End:
        caret = control ? lineStart(static_cast<int>(m_text.size())) : lineStart(caret);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    setCaret(caret);
    event->accept();
}

void DocumentReader::paintEvent(QPaintEvent*)
{
    if (!FocusFrame::shows(this))
        return;
    QPainter painter(this);
    FocusFrame::draw(painter, rect());
}

void DocumentReader::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void DocumentReader::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}
