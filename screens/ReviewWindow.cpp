#include "screens/ReviewWindow.h"

#include "widgets/Announcer.h"
#include "widgets/Controls.h"
#include "widgets/Printing.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString Caption = u"Разбор ошибок"_s;
// The window's size when the display has room for it: a column of text a reader takes in line
// by line, and a dozen questions at a time.
constexpr QSize PreferredSize{640, 600};

QString paragraph(const QString& text)
{
    return u"<p>%1</p>"_s.arg(text.toHtmlEscaped());
}

} // namespace

// The review's text: a document with links, read from the keyboard.
class ReviewText : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;
    // Called when Tab or Shift+Tab has put the focus on a link.
    void onLinkFocused(std::function<void()> handler) { m_linkFocused = std::move(handler); }

protected:
    bool focusNextPrevChild(bool next) override
    {
        const int before = textCursor().position();
        const bool stays = QTextBrowser::focusNextPrevChild(next);
        if (stays && textCursor().hasSelection() && textCursor().position() != before && m_linkFocused)
            m_linkFocused();
        return stays;
    }

private:
    std::function<void()> m_linkFocused;
};

ReviewWindow::ReviewWindow(QWidget* parent, const QString& testName)
    : QWidget(parent, Qt::Window), m_testName(testName)
{
    setObjectName(u"mistakesReview"_s);
    setWindowTitle(Caption);
    setAccessibleName(Caption);

    m_text = new ReviewText(this);
    m_text->setObjectName(u"mistakes"_s);
    m_text->setAccessibleName(Caption);
    m_text->setAccessibleDescription(
        u"Стрелки читают разбор строка за строкой, Tab переходит от ссылки к ссылке, Enter открывает "
        u"место в лекциях."_s);
    m_text->setOpenLinks(false);
    // A caret to read by line, as in a document, and links reached with Tab.
    m_text->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    connect(m_text, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { runHandler([&] { openLink(link); }); });
    // A link reached with Tab is not said by the screen reader on its own: the review says it.
    m_announcer = new Announcer(this);
    m_text->onLinkFocused([this] {
        // Tab selects the link's words.
        const QTextCursor cursor = m_text->textCursor();
        if (linkNumber(QUrl(cursor.charFormat().anchorHref())) >= 0)
            m_announcer->announce(u"Ссылка: "_s + cursor.selectedText());
    });

    auto* buttons = new QHBoxLayout;
    FlatButton* printButton = newFlatButton(this, "printButton", {}, u"Печать"_s);
    FlatButton* closeButton = newFlatButton(this, "closeButton", {}, u"Закрыть"_s);
    for (FlatButton* button : {printButton, closeButton}) {
        button->setMinimumSize(121, 33);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    onEvent(printButton, &FlatButton::clicked, this, &ReviewWindow::print);
    connect(closeButton, &FlatButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);

    auto* printKey = new QShortcut(QKeySequence::Print, this);
    connect(printKey, &QShortcut::activated, this, [this] { runHandler([this] { print(); }); });
    auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
    setFocusProxy(m_text);
}

ReviewWindow::~ReviewWindow() = default;

void ReviewWindow::setMistakes(const QList<Mistake>& mistakes, int questionCount)
{
    m_places.clear();
    QString html = u"<h1>%1</h1>"_s.arg(m_testName.toHtmlEscaped());
    if (mistakes.isEmpty())
        html += u"<p>Ошибок нет</p>"_s;
    else
        html += paragraph(u"Ошибок: %1 из %2"_s.arg(mistakes.size()).arg(questionCount));
    for (const Mistake& mistake : mistakes) {
        html += u"<h2>Вопрос %1</h2>"_s.arg(mistake.number);
        html += paragraph(mistake.question);
        html += paragraph(mistake.given.isEmpty() ? u"Ответ не выбран"_s : u"Ваш ответ: "_s + mistake.given);
        html += paragraph(u"Правильный ответ: "_s + mistake.right.join(u" или "_s));
        for (const Passage& passage : mistake.passages) {
            const QString words =
                u"Где об этом сказано: %1, «%2»"_s.arg(documentName(passage.document), passage.heading);
            html += u"<p><a href=\"passage:%1\">%2</a></p>"_s.arg(m_places.size()).arg(words.toHtmlEscaped());
            m_places << CoursePlace{passage.document, passage.id};
        }
    }
    m_text->setHtml(html);
}

void ReviewWindow::open()
{
    fitTheDisplay();
    show();
    raise();
    activateWindow();
    m_text->setFocus(Qt::OtherFocusReason);
}

// As large as designed where the display has room, never larger than its free area, and
// centred over the screen the review belongs to.
void ReviewWindow::fitTheDisplay()
{
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* display = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!display)
        return;
    const QRect free = display->availableGeometry();
    // The frame takes its share too.
    const QSize room = free.size() - QSize(16, 48);
    resize(PreferredSize.boundedTo(room));
    QRect place(QPoint(), size());
    place.moveCenter(owner ? owner->frameGeometry().center() : free.center());
    place.moveRight(std::min(place.right(), free.right() - 8));
    place.moveBottom(std::min(place.bottom(), free.bottom() - 40));
    place.moveLeft(std::max(place.left(), free.left()));
    place.moveTop(std::max(place.top(), free.top()));
    move(place.topLeft());
}

int ReviewWindow::linkNumber(const QUrl& link) const
{
    bool isNumber = false;
    const int number = link.path().toInt(&isNumber);
    return link.scheme() == u"passage"_s && isNumber && number >= 0 && number < m_places.size() ? number : -1;
}

void ReviewWindow::openLink(const QUrl& link)
{
    const int number = linkNumber(link);
    if (number < 0)
        return;
    // The lectures come to the front; the review waits behind the test's screen.
    hide();
    emit placeChosen(m_places.at(number));
}

void ReviewWindow::print()
{
    if (!m_printer)
        m_printer = newDocumentPrinter();
    if (!askToPrint(*m_printer, Caption, this))
        return;
    const QString file =
        m_printer->outputFormat() == QPrinter::PdfFormat ? m_printer->outputFileName() : QString();
    // The text's printing says nothing of how it went: the file tells whether it was written.
    const PrintedFile target(file);
    if (target.mayBeWritten())
        m_text->document()->print(m_printer.get());
    emit printFinished(target.mayBeWritten() && target.written(), file);
}
