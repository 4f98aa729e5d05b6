#include "screens/ReviewWindow.h"

#include "screens/LinkedText.h"
#include "widgets/Controls.h"
#include "widgets/Printing.h"

#include <QBoxLayout>
#include <QPrinter>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace {

const QString Caption = u"Разбор ошибок"_s;
// The window's size when the display has room for it: a column of text a reader takes in line
// by line, and a dozen questions at a time.
constexpr QSize PreferredSize{640, 600};

} // namespace

ReviewWindow::ReviewWindow(QWidget* parent, const QString& testName)
    : SideWindow(parent), m_testName(testName)
{
    setObjectName(u"mistakesReview"_s);
    setWindowTitle(Caption);
    setAccessibleName(Caption);

    m_text = new LinkedText(this);
    m_text->setObjectName(u"mistakes"_s);
    m_text->setAccessibleName(Caption);
    m_text->setAccessibleDescription(
        u"Стрелки читают разбор строка за строкой, Tab переходит от ссылки к ссылке, Enter открывает "
        u"место в лекциях."_s);
    connect(m_text, &LinkedText::placeChosen, this, [this](const CoursePlace& place) {
        // The lectures come to the front; the review waits behind the test's screen.
        hide();
        emit placeChosen(place);
    });

    auto* buttons = new QHBoxLayout;
    FlatButton* printButton = newFlatButton(this, "printButton", {}, u"Печать"_s);
    m_practiceButton = newFlatButton(this, "practiceButton", {}, u"Повторить ошибки"_s);
    m_practiceButton->setAccessibleDescription(
        u"Вопросы, на которые вы ответили неверно, ещё раз, пока на каждый не будет дан правильный "
        u"ответ. Оценка за тест не меняется."_s);
    FlatButton* closeButton = newFlatButton(this, "closeButton", {}, u"Закрыть"_s);
    for (FlatButton* button : {printButton, m_practiceButton, closeButton}) {
        button->setMinimumSize(121, 33);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    onEvent(printButton, &FlatButton::clicked, this, &ReviewWindow::print);
    connect(m_practiceButton, &FlatButton::clicked, this, &ReviewWindow::practiceRequested);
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
    m_text->forgetLinks();
    QString html = u"<h1>%1</h1>"_s.arg(m_testName.toHtmlEscaped());
    if (mistakes.isEmpty())
        html += u"<p>Ошибок нет</p>"_s;
    else
        html += LinkedText::paragraph(u"Ошибок: %1 из %2"_s.arg(mistakes.size()).arg(questionCount));
    for (const Mistake& mistake : mistakes) {
        html += u"<h2>Вопрос %1</h2>"_s.arg(mistake.number);
        html += LinkedText::paragraph(mistake.question);
        html += LinkedText::paragraph(mistake.given.isEmpty() ? u"Ответ не выбран"_s
                                                              : u"Ваш ответ: "_s + mistake.given);
        html += LinkedText::paragraph(rightAnswerText(mistake));
        if (!mistake.explanation.isEmpty())
            html += LinkedText::paragraph(u"Пояснение: "_s + mistake.explanation);
        for (const Passage& passage : mistake.passages)
            html += m_text->linkTo(passage);
    }
    m_text->setHtml(html);
    m_practiceButton->setVisible(!mistakes.isEmpty());
}

void ReviewWindow::open()
{
    placeOverScreen(PreferredSize);
    show();
    raise();
    activateWindow();
    m_text->setFocus(Qt::OtherFocusReason);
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
