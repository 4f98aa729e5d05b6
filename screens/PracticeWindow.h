#pragma once

#include "quiz/MistakesPractice.h"
#include "shell/Screen.h"
#include "widgets/SideWindow.h"

class Announcer;
class AnswerGroup;
class FlatButton;
class LinkedText;
class Picture;
class TextLabel;

// The questions of a finished test that the student got wrong, asked again in a window of its
// own, in the test's look: «Вопрос N из M» among the questions left, the question and its
// answers, «Далее». Each answer gets its verdict at once, and a miss the right answers and the
// links to where they are taught. Ungraded: the test keeps its result.
//
// Closing the window ends the round. A link only hides it: the round waits where the student left
// it, and open() shows it again.
class PracticeWindow : public SideWindow, private PracticeView
{
    Q_OBJECT
public:
    PracticeWindow(QWidget* parent, const QColor& answersColor);

    // A new round over these mistakes of the test on that bank, shown.
    void startRound(const QuestionBank& bank, const QList<Mistake>& mistakes);
    // Shows the window over the screen it belongs to, the round as the student left it, and
    // gives the answers the focus.
    void open();

    const MistakesPractice& practice() const { return m_practice; }

signals:
    // The student activated a link: the passage it names is to be shown.
    void placeChosen(const CoursePlace& place);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void askQuestion(const QString& progress, const QString& question, const QStringList& answers) override;
    void showVerdict(const QString& verdict, bool right, const Mistake& mistake) override;
    void finish(const QString& closing) override;

    void showOverScreen();
    // «Далее», or Enter on an answer: the verdict on the answer chosen, or after it the next question.
    void goOn();

    MistakesPractice m_practice{*this};
    Picture* m_background;
    TextLabel* m_progress;
    AnswerGroup* m_answers;
    LinkedText* m_verdict;
    FlatButton* m_nextButton;
    FlatButton* m_closeButton;
    Announcer* m_announcer;
    // The last verdict as it was said.
    QString m_said;
};
