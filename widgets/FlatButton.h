#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A flat button: no face and no border while the pointer is away, so the screen shows through
// and only the caption or the picture is drawn; a thin raised frame while the pointer is over it,
// a sunken one while it is held. It acts on release over it. A click never gives it the keyboard
// focus; Tab does, and then Enter or Space presses it. It has no keyboard shortcut. The caption
// is drawn in the palette's button text colour.
class FlatButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit FlatButton(QWidget* parent);

    // The caption is drawn as it is: an '&' is a letter like any other, not a shortcut mark.
    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }

    // A picture holding the normal image and, beside it, the greyed one for the disabled state,
    // with one colour standing for transparent. The accessible name says what the button does.
    void setGlyph(const QPixmap& glyphs, const QColor& transparent, const QString& accessibleName);

    enum class Look { Flat, Raised, Sunken };
    Look currentLook() const;
    // The focus frame: only while the button has the focus and the student came to it with the
    // keyboard, so that a mouse user sees the screen exactly as designed.
    bool showsFocusFrame() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_caption;
    QPixmap m_normal;
    QPixmap m_disabled;
    bool m_hovered = false;
};
