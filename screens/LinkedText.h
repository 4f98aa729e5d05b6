#pragma once

#include "quiz/Passages.h"
#include "shell/Screen.h"

#include <QTextBrowser>

class Announcer;

// A text about the test with links to the passages of the course that teach its answers, read
// from the keyboard as a document: the arrows read it line by line, Tab goes from link to link
// (and a student who listens hears each link reached), Enter opens the one reached.
class LinkedText : public QTextBrowser
{
    Q_OBJECT
public:
    explicit LinkedText(QWidget* parent);

    // A paragraph of the text's HTML: the link «Где об этом сказано: …» to that passage. The
    // text keeps where each of its links leads until forgetLinks().
    QString linkTo(const Passage& passage);
    void forgetLinks();

    // One paragraph of plain text, as HTML.
    static QString paragraph(const QString& text);

signals:
    // The student activated a link: the passage it names is to be shown.
    void placeChosen(const CoursePlace& place);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    // The number of the text's own link, or -1.
    int linkNumber(const QUrl& link) const;

    Announcer* m_announcer;
    // The places the links lead to, by their number.
    QList<CoursePlace> m_places;
};
