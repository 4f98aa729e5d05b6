// The GIFT reader fed whatever libFuzzer makes of the seeds: it must neither crash, hang nor leak,
// and what it gives must hold what the screens rely on.

#include "quiz/GiftReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const GiftReading reading =
        readGift(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // Never half used: questions only where there is no fault, and a word for every refusal.
    require(reading.faults.isEmpty() || reading.bank.isEmpty(), "questions beside a fault");
    require(!reading.faults.isEmpty() || !reading.bank.isEmpty(), "no questions and no fault");
    require(reading.faults.size() <= GiftLimits::MaxFaults + 1, "more faults than are told");
    for (const GiftFault& fault : reading.faults)
        require(!fault.text.isEmpty() && fault.line >= 0, "a fault without words");
    require(reading.bank.count() <= GiftLimits::MaxQuestions, "more questions than a test holds");
    for (int row = 0; row < reading.bank.count(); ++row) {
        const Question& question = reading.bank.at(row);
        const auto answers = question.answers.size();
        require(answers >= QuestionBank::MinAnswers && answers <= QuestionBank::MaxAnswers, "answer count");
        require(question.feedback.size() == answers, "feedback per answer");
        require(!question.text.isEmpty() && question.text.size() <= GiftLimits::MaxQuestionLength,
                "question");
        require(!question.right.isEmpty(), "no right answer");
        for (int position : question.right)
            require(position >= 0 && position < answers, "right answer out of range");
        for (const QString& answer : question.answers)
            require(!answer.isEmpty() && answer.size() <= GiftLimits::MaxAnswerLength, "answer");
        require(question.line >= 1, "question without its line");
    }
    return 0;
}
