#pragma once

#include "quiz/QuizReview.h"
#include "shell/Screen.h"
#include "widgets/SideWindow.h"

#include <memory>

class FlatButton;
class LinkedText;
class QPrinter;

// The review of a finished test, in a window of its own: every question answered wrongly or with
// nothing chosen, what was chosen, every right answer, and a link to the passage of the course
// that teaches it. It scrolls, is read and walked like a document, and prints. Where there are
// mistakes, it offers to practise them.
class ReviewWindow : public SideWindow
{
    Q_OBJECT
public:
    ReviewWindow(QWidget* parent, const QString& testName);
    ~ReviewWindow() override;

    void setMistakes(const QList<Mistake>& mistakes, int questionCount);
    // Shows the window over the screen it belongs to, inside the display that screen is on, and
    // gives it the focus.
    void open();
    // The system's print dialog for the review.
    void print();

signals:
    // The student activated a link: the passage it names is to be shown.
    void placeChosen(const CoursePlace& place);
    // A printout ended; `file` is the PDF it was to write, empty for a printer.
    void printFinished(bool ok, const QString& file);
    // «Повторить ошибки»: the student asks for the questions he got wrong again.
    void practiceRequested();

private:
    QString m_testName;
    LinkedText* m_text;
    FlatButton* m_practiceButton;
    std::unique_ptr<QPrinter> m_printer;
};
