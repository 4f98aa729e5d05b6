#pragma once

#include <QWidget>

class QAccessibleInterface;

// The text of the document on view, for a screen reader to read out: its lines, and a caret that
// the arrow keys move from line to line. The engine tells a reader a page's structure and names,
// but no text it can read through, so a reader could neither read a lecture from the start nor
// go through it line by line. It lies over the view, takes no clicks and draws nothing but a
// frame while it has the keyboard focus.
class DocumentReader : public QWidget
{
    Q_OBJECT
public:
    explicit DocumentReader(QWidget* parent);

    // A new document: its title, its text with one line per paragraph (blank ones left out), the
    // caret at the start.
    void setDocument(const QString& title, const QString& text);
    QString title() const { return m_title; }
    QString text() const { return m_text; }

    int caret() const { return m_caret; }
    void setCaret(int offset);

    // The lines, as offsets of their starts.
    int lineStart(int offset) const;
    int nextLineStart(int offset) const;
    int previousLineStart(int offset) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_title;
    QString m_text;
    int m_caret = 0;
};

// For the accessibility factory (Accessibility.h): the text as a screen reader finds it, a
// read-only document it reads through and line by line, named by the document's title.
QAccessibleInterface* newDocumentReaderAccessible(DocumentReader* reader);
