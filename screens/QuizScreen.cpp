#include "screens/QuizScreen.h"

#include "quiz/Banks.h"
#include "screens/Pictures.h"
#include "screens/PracticeWindow.h"
#include "screens/ReviewWindow.h"
#include "screens/ScreenPlaces.h"
#include "widgets/Announcer.h"
#include "widgets/AnswerGroup.h"
#include "widgets/Colors.h"
#include "widgets/Controls.h"
#include "widgets/Printing.h"

using namespace Qt::StringLiterals;

QuizDescription finalQuiz()
{
    return {.bank = FinalQuizBank,
            .name = "Итоговый тест",
            .window = ScreenPlaces::FinalQuiz,
            .background = {},
            .answers = {24, 24, 697, 273},
            .answersColor = Colors::Silver,
            .score = {752, 216},
            .progress = {752, 24},
            .next = {96, 328, 57, 33},
            .stop = {168, 312, 161, 49},
            .review = {352, 312, 177, 49},
            .leave = {16, 384, 209, 41},
            .back = QRect{24, 328, 57, 33},
            .mistakes = {240, 384, 177, 41}};
}

QuizDescription lecture1Quiz()
{
    return {.bank = Lecture1QuizBank,
            .name = "Тест по лекции 1",
            .window = ScreenPlaces::Lecture1Quiz,
            .background = {-72, -24, 1024, 768},
            .answers = {40, 32, 529, 273},
            .answersColor = Colors::MedGray,
            .score = {600, 48},
            .progress = {600, 16},
            .next = {48, 320, 121, 57},
            .stop = {200, 320, 169, 57},
            .review = {48, 400, 169, 57},
            .leave = {240, 400, 161, 57},
            .back = std::nullopt,
            .mistakes = {432, 400, 169, 57}};
}

QuizDescription lecture3Quiz()
{
    return {.bank = Lecture3QuizBank,
            .name = "Тест по лекции 3",
            .window = ScreenPlaces::Lecture3Quiz,
            .background = {-24, -16, 1024, 768},
            .answers = {88, 40, 513, 257},
            .answersColor = Colors::MedGray,
            .score = {640, 120},
            .progress = {640, 40},
            .next = {32, 328, 161, 49},
            .stop = {208, 328, 161, 49},
            .review = {392, 328, 161, 49},
            .leave = {32, 392, 145, 41},
            .back = std::nullopt,
            .mistakes = {208, 392, 161, 41}};
}

QuizScreen::QuizScreen(const QuizDescription& description, const QuizSource& source)
    : Screen(description.window), m_bank(source.bank), m_name(description.name),
      m_run(m_bank, *this, [this](const QString& text) { emit noticeRequested(text); })
{
    QWidget* area = client();
    newBackground(this, Pictures::Helix, description.background);

    m_answers = new AnswerGroup(area, description.answersColor);
    m_answers->setObjectName(u"answers"_s);
    m_answers->setGeometry(description.answers);

    m_score = newTextLabel(area, "score", description.score, QString());
    // The score stands on the window's face colour, over the picture.
    m_score->setAutoFillBackground(true);
    // Where the student is, in the score's look; a reader hears it with the question.
    m_progress = newTextLabel(area, "progress", description.progress, QString());
    m_progress->setAutoFillBackground(true);
    m_announcer = new Announcer(area);

    // The run puts the first question's answers on view; the buttons come after them, made in the
    // order Tab goes: «Далее», the review once there is one, the ways out, and last the one that
    // ends the program, so that it is never the next stop by accident.
    m_run.start();
    if (!source.fault.isEmpty()) {
        // Where the question would be, what is wrong with the teacher's file: its first line as
        // the caption, its faults below. There is nothing to answer.
        const qsizetype firstLineEnd = source.fault.indexOf(u'\n');
        m_answers->setCaption(source.fault.left(firstLineEnd));
        m_answers->setMessage(firstLineEnd < 0 ? QString() : source.fault.mid(firstLineEnd + 1));
    }

    // Every button of a quiz screen is in the default font.
    FlatButton* nextButton = newFlatButton(area, "nextButton", description.next, u"Далее"_s);
    nextButton->setVisible(source.fault.isEmpty());
    m_mistakesButton = newFlatButton(area, "mistakesButton", description.mistakes, u"Разбор ошибок"_s);
    m_mistakesButton->setAccessibleDescription(
        u"Вопросы, на которые вы ответили неверно, правильные ответы и где о них сказано в лекциях"_s);
    m_mistakesButton->hide();
    onEvent(m_mistakesButton, &FlatButton::clicked, this, &QuizScreen::openReview);
    FlatButton* reviewButton =
        newFlatButton(area, "reviewButton", description.review, u"Повторить материал"_s);
    FlatButton* returnButton = newFlatButton(area, "returnButton", description.leave, u"Вернуться"_s);
    if (description.back) {
        FlatButton* backButton = newFlatButton(area, "backButton", *description.back, u"Назад"_s);
        onEvent(backButton, &FlatButton::clicked, this, &QuizScreen::goBack);
    }
    FlatButton* stopButton = newFlatButton(area, "stopButton", description.stop, u"Закончить тестирование"_s);

    onEvent(nextButton, &FlatButton::clicked, this, &QuizScreen::answerQuestion);
    onEvent(m_answers, &AnswerGroup::submitted, this, &QuizScreen::answerQuestion);
    onEvent(stopButton, &FlatButton::clicked, this, &QuizScreen::stopTesting);
    onEvent(reviewButton, &FlatButton::clicked, this, &QuizScreen::reviewMaterial);
    onEvent(returnButton, &FlatButton::clicked, this, &QuizScreen::leaveQuiz);
}

void QuizScreen::setQuestion(const QString& text)
{
    m_answers->setCaption(text);
}

void QuizScreen::setAnswers(const QStringList& answers)
{
    m_answers->setItems(answers);
}

void QuizScreen::clearChoice()
{
    m_answers->clearSelection();
}

void QuizScreen::setScore(const QString& text)
{
    m_score->setText(text);
    m_score->setAccessibleName(text.isEmpty() ? u"Результат: пока нет"_s : u"Результат: "_s + text);
    // Written on the screen after the last answer, it is said to a student who listens.
    if (!text.isEmpty())
        m_announcer->announce(m_score->accessibleName());
}

void QuizScreen::setProgress(const QString& text)
{
    m_progress->setText(text);
    m_progress->setVisible(!text.isEmpty());
    m_answers->setPlace(text);
}

void QuizScreen::offerReview(bool offered)
{
    // Until the end the screen is as designed; a new run has no review yet. (The run starts before
    // the buttons are made.)
    if (m_mistakesButton)
        m_mistakesButton->setVisible(offered);
    if (!offered && m_review)
        m_review->hide();
    if (!offered && m_practice)
        m_practice->close();
}

void QuizScreen::openReview()
{
    if (!m_run.finished())
        return;
    if (!m_review) {
        m_review = new ReviewWindow(this, QString::fromUtf8(m_name));
        connect(m_review, &ReviewWindow::placeChosen, this,
                [this](const CoursePlace& place) { emit placeChosen(Way::Passage, place); });
        connect(m_review, &ReviewWindow::printFinished, this,
                [this](bool ok, const QString& file) { emit noticeRequested(printOutcome(ok, file)); });
        onEvent(m_review, &ReviewWindow::practiceRequested, this, &QuizScreen::openPractice);
    }
    m_review->setMistakes(mistakesOf(m_run.bank(), m_run.choices()), m_run.bank().count());
    m_review->open();
}

// The round the student left for a passage goes on where he left it; otherwise a new one starts
// over every mistake of the test. The test's own run is only read.
void QuizScreen::openPractice()
{
    if (!m_run.finished())
        return;
    if (!m_practice) {
        m_practice = new PracticeWindow(this, m_answers->palette().color(QPalette::Window));
        connect(m_practice, &PracticeWindow::placeChosen, this, [this](const CoursePlace& place) {
            if (m_review)
                m_review->hide();
            emit placeChosen(Way::Passage, place);
        });
    }
    if (m_practice->practice().inProgress())
        m_practice->open();
    else
        m_practice->startRound(m_run.bank(), mistakesOf(m_run.bank(), m_run.choices()));
}

void QuizScreen::answerQuestion()
{
    if (m_bank.isEmpty())
        return;
    m_run.answer(m_answers->currentIndex());
    m_answers->announceQuestion();
}

void QuizScreen::stopTesting()
{
    emit endRequested();
}

void QuizScreen::reviewMaterial()
{
    emit wayChosen(Way::Review);
}

void QuizScreen::leaveQuiz()
{
    emit wayChosen(Way::Return);
}

void QuizScreen::goBack()
{
    emit wayChosen(Way::Back);
}
