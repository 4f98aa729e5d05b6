#pragma once

#include "quiz/QuestionBank.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Reads a test written by a teacher in GIFT, the plain-text question format that Moodle imports,
// as Moodle reads it: questions parted by blank lines; `//` comment lines; `::title::`;
// `$CATEGORY:`; answers in braces after the question, `=` for a right one, `~` for a wrong one,
// `~%100%` for a further right one; `#` feedback on an answer and `####` on the question; the
// [html], [moodle], [plain] and [markdown] formats; the escapes \~ \= \# \{ \} \: \\ and \n.
//
// Only questions that ask to choose one answer are taken. Any other kind (true/false, short answer,
// matching, numerical, essay, description, a missing word in a sentence), a question without a
// right answer, a weight other than 0 or 100 %, a brace left open, or anything that does not fit
// the screens is a fault, told in Russian with its line. A file with any fault gives no questions
// at all: the student never takes half of what the teacher wrote.
//
// A comment just before a question, `// Где об этом сказано: Лекция2.htm#pig-centre`, names the
// passage of the course that teaches it. The heading of that passage is left to be found in the
// document.

struct GiftFault
{
    int line = 0; // from 1; 0 for the file as a whole
    QString text; // in Russian, as a sentence without its line
};

struct GiftReading
{
    QuestionBank bank;
    QList<GiftFault> faults;
    bool isUsable() const { return faults.isEmpty() && !bank.isEmpty(); }
};

namespace GiftLimits {
inline constexpr qint64 MaxBytes = 1024 * 1024;
inline constexpr int MaxQuestions = 200;
// What a screen's answer group shows in full.
inline constexpr int MaxQuestionLength = 600;
inline constexpr int MaxAnswerLength = 300;
inline constexpr int MaxFeedbackLength = 1000;
// A file with more faults than this is told in its first ones.
inline constexpr int MaxFaults = 50;
} // namespace GiftLimits

GiftReading readGift(const QByteArray& bytes);

// The passage line a GIFT file ties a question with: "// Где об этом сказано: " and the place.
inline constexpr char16_t PassageLinePrefix[] = u"Где об этом сказано:";
