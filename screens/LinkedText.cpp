#include "screens/LinkedText.h"

#include "quiz/QuizReview.h"
#include "widgets/Announcer.h"
#include "widgets/Exception.h"

using namespace Qt::StringLiterals;

LinkedText::LinkedText(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    // A caret to read by line, as in a document, and links reached with Tab.
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        runHandler([&] {
            const int number = linkNumber(link);
            if (number >= 0)
                emit placeChosen(m_places.at(number));
        });
    });
    // A link reached with Tab is not said by the screen reader on its own: the text says it.
    m_announcer = new Announcer(this);
}

QString LinkedText::paragraph(const QString& text)
{
    return u"<p>%1</p>"_s.arg(text.toHtmlEscaped());
}

QString LinkedText::linkTo(const Passage& passage)
{
    const QString html = u"<p><a href=\"passage:%1\">%2</a></p>"_s.arg(m_places.size())
                             .arg(whereTaughtText(passage).toHtmlEscaped());
    m_places << passage.place;
    return html;
}

void LinkedText::forgetLinks()
{
    m_places.clear();
}

bool LinkedText::focusNextPrevChild(bool next)
{
    const int before = textCursor().position();
    const bool stays = QTextBrowser::focusNextPrevChild(next);
    // Tab selects the link's words.
    const QTextCursor cursor = textCursor();
    if (stays && cursor.hasSelection() && cursor.position() != before &&
        linkNumber(QUrl(cursor.charFormat().anchorHref())) >= 0)
        m_announcer->announce(u"Ссылка: "_s + cursor.selectedText());
    return stays;
}

int LinkedText::linkNumber(const QUrl& link) const
{
    bool isNumber = false;
    const int number = link.path().toInt(&isNumber);
    return link.scheme() == u"passage"_s && isNumber && number >= 0 && number < m_places.size() ? number : -1;
}
