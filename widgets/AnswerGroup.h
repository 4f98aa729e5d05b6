#pragma once

#include <QButtonGroup>
#include <QList>
#include <QRadioButton>
#include <QWidget>

class QLabel;
class QScrollBar;

// A captioned group of radio buttons in one column, spread evenly over the group's height below
// the caption. A caption or an answer too long for one line wraps, so a long question is never cut
// off; where the answers of a long question take more room than the group has, the group shows as
// many whole answers as fit and scrolls by answer, with a scroll bar. A screen reader finds it as
// a grouping named by its place and its caption, the question.
//
// From the keyboard it is one stop of the Tab order, the chosen answer (or the first): the arrow
// keys move the choice, the digits choose an answer by its number anywhere on the screen, and
// Enter asks for the answer to be taken (submitted()).
class AnswerGroup : public QWidget
{
    Q_OBJECT
public:
    AnswerGroup(QWidget* parent, const QColor& color);

    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }
    // Where the question stands among the others, «Вопрос 2 из 5», or nothing. It is not drawn
    // here: a screen reader hears it before the question, as the start of the group's name.
    void setPlace(const QString& place);
    QString place() const { return m_place; }

    // Instead of answers, words to read where they would be: there is nothing to choose. They are a
    // stop of the Tab order, read by a screen reader as they are reached.
    void setMessage(const QString& text);
    QString message() const;

    // Replaces the items' texts in place: the selected position stays where it was.
    void setItems(const QStringList& items);
    QStringList items() const;

    // The most answers a group shows, and the digits that choose them.
    static constexpr int MaxItems = 6;

    // The selected position, or -1 when nothing is selected.
    int currentIndex() const { return m_group.checkedId(); }
    void clearSelection();
    // Chooses the answer at that position, as a click on it would.
    void choose(int index);

    // For a screen reader: puts the keyboard focus on the chosen answer, or the first, so that
    // the reader says the new question (the group's name) and the answer. Only while one
    // listens: otherwise the focus stays where the student left it.
    void announceQuestion();
    QRadioButton* button(int index) const { return m_buttons.value(index); }

signals:
    // Enter was pressed on an answer: the student takes it.
    void submitted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The caption's place, measured when the caption, the width or the font changes.
    void measureCaption();
    void arrangeButtons();
    // Where the answers do not all fit: the answers from the first shown on that fit, the others
    // hidden until the student scrolls to them or moves the choice there.
    void showFrom(int first);
    bool scrolls() const;
    void hideScrollBar();
    void showItem(int index);
    // Only the chosen answer, or the first, is a stop of the Tab order.
    void updateTabStop();

    QString m_caption;
    QString m_place;
    QRect m_captionRect;
    QButtonGroup m_group;
    QList<QRadioButton*> m_buttons;
    QScrollBar* m_scrollBar = nullptr;
    QLabel* m_message = nullptr;
    int m_firstShown = 0;
};
