#include "screens/PracticeWindow.h"

#include "screens/LinkedText.h"
#include "screens/Pictures.h"
#include "widgets/Announcer.h"
#include "widgets/AnswerGroup.h"
#include "widgets/Colors.h"
#include "widgets/Controls.h"

#include <QBoxLayout>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace {

const QString Caption = u"Повторение ошибок"_s;
// The window's size when the display has room for it: the question and its answers as roomy as
// on the test's screen, and the verdict below them.
constexpr QSize PreferredSize{600, 520};

} // namespace

PracticeWindow::PracticeWindow(QWidget* parent, const QColor& answersColor) : SideWindow(parent)
{
    setObjectName(u"mistakesPractice"_s);
    setWindowTitle(Caption);
    setAccessibleName(Caption);
    setPalette(Colors::classicPalette(palette()));

    m_background = newPicture(this, "background", Pictures::Helix);
    m_background->setAccessibleName(u"Фоновый рисунок"_s);

    // Where the student is among the questions left, in the look of the test's score.
    m_progress = newTextLabel(this, "progress", {}, QString());
    m_progress->setAutoFillBackground(true);

    m_answers = new AnswerGroup(this, answersColor);
    m_answers->setObjectName(u"answers"_s);
    m_answers->setMinimumHeight(200);
    onEvent(m_answers, &AnswerGroup::submitted, this, &PracticeWindow::goOn);

    m_verdict = new LinkedText(this);
    m_verdict->setObjectName(u"verdict"_s);
    m_verdict->setAccessibleName(u"Проверка ответа"_s);
    m_verdict->setAccessibleDescription(
        u"Tab и Shift+Tab переходят к ссылке, Enter открывает место в лекциях."_s);
    m_verdict->setFixedHeight(120);
    // The verdict's place stays while there is none, so that nothing moves when it comes.
    QSizePolicy keepsItsPlace = m_verdict->sizePolicy();
    keepsItsPlace.setRetainSizeWhenHidden(true);
    m_verdict->setSizePolicy(keepsItsPlace);
    m_verdict->hide();
    connect(m_verdict, &LinkedText::placeChosen, this, [this](const CoursePlace& place) {
        // The lectures come to the front; the round waits, hidden, where the student left it.
        hide();
        emit placeChosen(place);
    });

    m_nextButton = newFlatButton(this, "nextButton", {}, u"Далее"_s);
    m_closeButton = newFlatButton(this, "closeButton", {}, u"Закрыть"_s);
    auto* buttons = new QHBoxLayout;
    for (FlatButton* button : {m_nextButton, m_closeButton}) {
        button->setMinimumSize(121, 33);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    onEvent(m_nextButton, &FlatButton::clicked, this, &PracticeWindow::goOn);
    connect(m_closeButton, &FlatButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(m_progress, 0, Qt::AlignLeft);
    layout->addWidget(m_answers, 1);
    layout->addWidget(m_verdict);
    layout->addLayout(buttons);

    m_announcer = new Announcer(this);
    auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
}

void PracticeWindow::startRound(const QuestionBank& bank, const QList<Mistake>& mistakes)
{
    // On view first: what changes on a hidden window a screen reader never hears (the answer
    // the last round left chosen would stay chosen for it).
    showOverScreen();
    m_practice.start(bank, mistakes);
}

void PracticeWindow::showOverScreen()
{
    if (!isVisible())
        placeOverScreen(PreferredSize);
    show();
    raise();
    activateWindow();
}

void PracticeWindow::open()
{
    showOverScreen();
    switch (m_practice.stage()) {
    case MistakesPractice::Stage::Asking:
        m_answers->button(qMax(0, m_answers->currentIndex()))->setFocus(Qt::OtherFocusReason);
        break;
    case MistakesPractice::Stage::Judged:
        // Back from the passage: the verdict again, and on from there.
        m_nextButton->setFocus(Qt::OtherFocusReason);
        m_announcer->announce(m_said);
        break;
    case MistakesPractice::Stage::Idle:
    case MistakesPractice::Stage::Finished:
        m_closeButton->setFocus(Qt::OtherFocusReason);
        break;
    }
}

void PracticeWindow::askQuestion(const QString& progress, const QString& question, const QStringList& answers)
{
    m_progress->setText(progress);
    m_progress->show();
    m_answers->setEnabled(true);
    m_answers->setCaption(question);
    m_answers->setItems(answers);
    m_answers->clearSelection();
    m_answers->setPlace(progress);
    m_verdict->hide();
    m_verdict->forgetLinks();
    m_verdict->clear();
    m_nextButton->show();
    // The focus comes to the answers from outside the group, so a reader says the new question.
    if (isVisible())
        m_answers->button(0)->setFocus(Qt::OtherFocusReason);
}

void PracticeWindow::showVerdict(const QString& verdict, bool right, const Mistake& mistake)
{
    m_verdict->forgetLinks();
    QString html = u"<p><b>%1</b></p>"_s.arg(verdict.toHtmlEscaped());
    QString said = verdict;
    if (!right) {
        html += LinkedText::paragraph(rightAnswerText(mistake));
        said += u". "_s + rightAnswerText(mistake);
        for (const Passage& passage : mistake.passages)
            html += m_verdict->linkTo(passage);
    }
    m_verdict->setHtml(html);
    m_verdict->show();
    // Enter goes on from here; Shift+Tab reaches the link. The verdict is said after the focus
    // moved, which a reader would otherwise say over it.
    if (isVisible())
        m_nextButton->setFocus(Qt::OtherFocusReason);
    m_said = said;
    m_announcer->announce(said);
}

void PracticeWindow::finish(const QString& closing)
{
    m_progress->hide();
    // The last question stays on view, answered; nothing is left to answer.
    m_answers->setEnabled(false);
    m_verdict->forgetLinks();
    m_verdict->setHtml(u"<p><b>%1</b></p>"_s.arg(closing.toHtmlEscaped()));
    m_verdict->show();
    m_nextButton->hide();
    if (isVisible())
        m_closeButton->setFocus(Qt::OtherFocusReason);
    m_announcer->announce(closing);
}

void PracticeWindow::goOn()
{
    switch (m_practice.stage()) {
    case MistakesPractice::Stage::Asking:
        m_practice.answer(m_answers->currentIndex());
        break;
    case MistakesPractice::Stage::Judged:
        m_practice.next();
        break;
    case MistakesPractice::Stage::Idle:
    case MistakesPractice::Stage::Finished:
        break;
    }
}

void PracticeWindow::closeEvent(QCloseEvent* event)
{
    m_practice.stop();
    SideWindow::closeEvent(event);
}

void PracticeWindow::resizeEvent(QResizeEvent* event)
{
    SideWindow::resizeEvent(event);
    m_background->setGeometry(rect());
    m_background->lower();
}
