/*
 * Holds the three built-in question banks to their expected contents: complete rows, texts with
 * their odd spacing and spelling, keyed answers, and the further answers accepted as right. Broken
 * keys are tried at compile time on tiny sample rows, the real banks at run time. One table of
 * questions with several right answers serves two tests: its rows are checked in full, and any row
 * not listed there must accept its key alone. Answer positions count from 0, while row numbers
 * count from 1 or from 0 depending on the table.
 */
#include "quiz/Banks.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// The check the banks are compiled with refuses every kind of broken key.
constexpr QuestionRow KeyOutOfRange[] = {{"?", {"а", "б", "в", "г"}, 4}};
// Position 1 is a valid further answer and 4 is not, so the check has to look past the first of
// the list.
constexpr QuestionRow AlsoRightOutOfRange[] = {{"?", {"а", "б", "в", "г"}, 0, {1, 4}}};
constexpr QuestionRow AlsoRightNegative[] = {{"?", {"а", "б", "в", "г"}, 0, {-1}}};
// A further right answer may not repeat the key, here position 2 twice.
constexpr QuestionRow AlsoRightIsTheKey[] = {{"?", {"а", "б", "в", "г"}, 2, {2}}};
// Position 2 exists but holds a lone space, which may not be marked right; the next sample tries
// the same with the key itself.
constexpr QuestionRow AlsoRightIsBlank[] = {{"?", {"а", "б", " ", " "}, 0, {2}}};
constexpr QuestionRow KeyIsBlank[] = {{"?", {"а", "б", " ", " "}, 3}};
// Blank answers are allowed as long as none is marked right, and a row may have all four answers
// right: key 3 with 0, 1 and 2 beside it.
constexpr QuestionRow WellFormed[] = {{"?", {"а", "б", "в", " "}, 0},
                                      {"?", {"а", "б", "в", "г"}, 3, {0, 1, 2}}};
// A check that grows too lax or too strict stops the build here, before any test runs.
static_assert(!answerKeysValid(KeyOutOfRange) && !answerKeysValid(AlsoRightOutOfRange) &&
              !answerKeysValid(AlsoRightNegative) && !answerKeysValid(AlsoRightIsTheKey) &&
              !answerKeysValid(AlsoRightIsBlank) && !answerKeysValid(KeyIsBlank) &&
              answerKeysValid(WellFormed));

// Questions with more than one right answer among their four: the keyed one first, then those the
// lectures teach as right as well. Rows numbered from 1.
struct SeveralRight
{
    // Becomes the tag of the test row, so it is what a failure prints.
    const char* name;
    // Compared by address when a row is looked up, so it must point at the bank object itself, not
    // at a copy.
    const QuestionBank* bank;
    // Counts from 1; the tests subtract 1 before they ask the bank.
    int row;
    // Zero-based, and the first must be the bank's key; the order of the rest does not matter.
    QList<int> positions;
    // The accepted answers exactly as the bank spells them, stray spaces and glued numbers
    // included; compared without regard to order.
    QStringList texts;
};

// A question that gains or loses a second right answer must be entered or removed here as well: a
// missing entry fails everyOtherRowAcceptsItsKeyAlone(), a stale one severalRightAnswers().
const SeveralRight SeveralRightRows[] = {
    {"lecture 1, 1: general zootechny",
     &Lecture1QuizBank,
     1,
     {0, 1, 2},
     {u"разведение 1"_s, u"кормление 2"_s, u" зоогигиена 3"_s}},
    {"final 1: cattle centres, the zebu's",
     &FinalQuizBank,
     1,
     {0, 2},
     {u"Центральная и Южная Азия 1"_s, u" Индия, Китай 3"_s}},
    {"final 3: dog centres, East Asia disputed",
     &FinalQuizBank,
     3,
     {2, 0},
     {u"Западная и Восточная Европа 3"_s, u"Индия, Китай 1"_s}},
    {"final 4: geese, also Egypt",
     &FinalQuizBank,
     4,
     {2, 3},
     {u"Западная и Восточная Европа 3"_s, u"Африка 4"_s}},
    {"final 9: camels, Arabia", &FinalQuizBank, 9, {3, 0}, {u"Северная Африка 4"_s, u"Передняя Азия1"_s}},
    {"final 11: ducks", &FinalQuizBank, 11, {2, 0}, {u"Западная и Восточная Европа 3"_s, u"Индия, Китай1"_s}},
    {"final 18: buffalo, the reliable finds",
     &FinalQuizBank,
     18,
     {2, 1},
     {u"10-12 тыс. лет назад3"_s, u"4-5 тыс. лет назад 2"_s}},
    {"final 25: not ancestors of goats", &FinalQuizBank, 25, {3, 2}, {u"антилопа 4"_s, u"кулан 3"_s}},
    {"final 27: not ancestors of geese", &FinalQuizBank, 27, {2, 3}, {u"кряква 3"_s, u"гагара 4"_s}},
    {"final 31: heavy draught horses",
     &FinalQuizBank,
     31,
     {3, 1},
     {u"советский тяжеловоз 4"_s, u"першерон 2"_s}},
    {"final 35: changes in dogs",
     &FinalQuizBank,
     35,
     {1, 2},
     {u"вислоухость 2"_s, u"длина и структура шерсти 3"_s}},
    {"final 36: dairy constitution", &FinalQuizBank, 36, {3, 1}, {u"плотный 4"_s, u"нежный 2"_s}},
    {"final 39: changes in horses",
     &FinalQuizBank,
     39,
     {1, 2, 3},
     {u"длина и структура шерсти 2"_s, u"окрас3"_s, u"поведение 4"_s}},
    {"final 40: special zootechny", &FinalQuizBank, 40, {3, 2}, {u"скотоводство4"_s, u"свиноводство 3"_s}},
    {"lecture 3, 1: changes in dogs, all four",
     &Lecture3QuizBank,
     1,
     {0, 1, 2, 3},
     {u"вислоухость 1"_s, u"длина и структура шерсти 2"_s, u" окрас 3"_s, u"поведение4"_s}},
    {"lecture 3, 2: changes in horses, all but the ears",
     &Lecture3QuizBank,
     2,
     {2, 1, 3},
     {u"окрас 3"_s, u"длина и структура шерсти 2"_s, u"поведение 4"_s}},
    {"lecture 3, 3: changes in sheep, all four",
     &Lecture3QuizBank,
     3,
     {2, 0, 1, 3},
     {u"мясные качества 3"_s, u"вислоухость 1"_s, u"длина и структура шерсти 2"_s, u"поведение4"_s}},
    {"lecture 3, 4: changes in goats, both",
     &Lecture3QuizBank,
     4,
     {0, 1},
     {u" вислоухость 3"_s, u"окрас 4"_s}},
    {"lecture 3, 5: changes in pigs, all four",
     &Lecture3QuizBank,
     5,
     {1, 0, 2, 3},
     {u"длина и структура шерсти 2"_s, u"вислоухость 1"_s, u"окрас 3"_s, u"поведение 4"_s}},
};

} // namespace

// Qt Test runs the private slots in the order of their declaration, calling each _data slot just
// before the test it feeds.
class TestBanks : public QObject
{
    Q_OBJECT
private slots:
    void everyRowIsComplete_data();
    void everyRowIsComplete();
    void textsAreKeptToTheLetter_data();
    void textsAreKeptToTheLetter();
    void rightAnswerPositions();
    void mendedKeys_data();
    void mendedKeys();
    void severalRightAnswers_data();
    void severalRightAnswers();
    void everyOtherRowAcceptsItsKeyAlone();
};

void TestBanks::everyRowIsComplete_data()
{
    QTest::addColumn<const QuestionBank*>("bank");
    QTest::addColumn<int>("count");
    // The sizes are stated both here and in the rows below; a bank that grows breaks the build
    // until both are brought up to date.
    static_assert(FinalQuizSize == 40 && Lecture1QuizSize == 5 && Lecture3QuizSize == 5);
    QTest::newRow("final") << &FinalQuizBank << 40;
    QTest::newRow("lecture 1") << &Lecture1QuizBank << 5;
    QTest::newRow("lecture 3") << &Lecture3QuizBank << 5;
}

void TestBanks::everyRowIsComplete()
{
    QFETCH(const QuestionBank*, bank);
    QFETCH(int, count);
    QCOMPARE(bank->count(), count);
    // The right answers are checked at compile time; what the compiler cannot see is a row
    // whose question or answer was left out.
    for (int row = 0; row < bank->count(); ++row) {
        // Empty means no characters at all. The single spaces that fill up a question with two
        // answers pass, as they must for row 4 of lecture 3.
        QVERIFY2(!bank->question(row).isEmpty(), qPrintable(u"row %1"_s.arg(row)));
        const QStringList answers = bank->answers(row);
        QCOMPARE(answers.size(), AnswersPerRow);
        for (const QString& answer : answers)
            QVERIFY2(!answer.isEmpty(), qPrintable(u"row %1"_s.arg(row)));
    }
}

void TestBanks::textsAreKeptToTheLetter_data()
{
    // Rows count from 0 in this table, and column 0 is the question while 1 to 4 are its answers.
    // Row 20, column 4 is thus the last answer of question 21.
    QTest::addColumn<const QuestionBank*>("bank");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("leading space") << &FinalQuizBank << 0 << 3 << u" Индия, Китай 3"_s;
    QTest::newRow("number glued on") << &FinalQuizBank << 1 << 1 << u"Индия, Китай1"_s;
    // The missing first letter is part of the expected text: correcting it in the bank alone fails
    // this row.
    QTest::newRow("missing letter") << &FinalQuizBank << 20 << 4 << u"ошадь Пржевальского 4"_s;
    QTest::newRow("no space before ?")
        << &FinalQuizBank << 17 << 0 << u"Укажите время одомашнивания буйволов?"_s;
    QTest::newRow("two spaces before ? (35)")
        << &FinalQuizBank << 34 << 0 << u"Укажите доместикационные изменения у собак  ?"_s;
    QTest::newRow("two spaces inside (37)")
        << &FinalQuizBank << 36 << 0
        << u"Породам какого направления  соответствует молочная продуктивность ?"_s;
    QTest::newRow("two spaces before ? (39)")
        << &FinalQuizBank << 38 << 0 << u"Укажите доместикационные изменения у лошадей  ?"_s;
    QTest::newRow("last row") << &FinalQuizBank << 39 << 4 << u"скотоводство4"_s;
    QTest::newRow("lecture 1 first") << &Lecture1QuizBank << 0 << 0
                                     << u"Выберите науки, которые входят в раздел общей зоотехнии ?"_s;
    QTest::newRow("lecture 1 leading space") << &Lecture1QuizBank << 3 << 3 << u" к прирученным животным 3"_s;
    QTest::newRow("lecture 3 two answers only, 1") << &Lecture3QuizBank << 3 << 1 << u" вислоухость 3"_s;
    // The two blank answers still take up positions 2 and 3, so the row has four answers like the
    // others.
    QTest::newRow("lecture 3 two answers only, 3") << &Lecture3QuizBank << 3 << 3 << u" "_s;
    QTest::newRow("lecture 3 two answers only, 4") << &Lecture3QuizBank << 3 << 4 << u" "_s;
    QTest::newRow("lecture 3 question")
        << &Lecture3QuizBank << 3 << 0 << u"Укажите доместикационные изменения у коз  ?"_s;
}

void TestBanks::textsAreKeptToTheLetter()
{
    QFETCH(const QuestionBank*, bank);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    // Column 3 becomes answer position 2. In the first data row that is the third answer of
    // question 1, the leading space included.
    QCOMPARE(column == 0 ? bank->question(row) : bank->answers(row).at(column - 1), text);
}

void TestBanks::rightAnswerPositions()
{
    // The author's key row by row, with the six mended rows of the final quiz (2, 4, 12, 34, 37,
    // 38); every other key stays as the author set it, the debatable ones included.
    const QString final = u"0022123230202210122232103121303321131013"_s;
    // One digit for each row, the zero-based position of its key: here row 2 is keyed to the third
    // answer. This works because positions stay below 10.
    const QString lecture1 = u"02001"_s;
    const QString lecture3 = u"02201"_s;
    const std::pair<const QuestionBank*, QString> banks[] = {
        {&FinalQuizBank, final}, {&Lecture1QuizBank, lecture1}, {&Lecture3QuizBank, lecture3}};
    for (const auto& [bank, keys] : banks) {
        // Gathering the digits first lets a failure show the whole key beside the expected one,
        // and a missing or extra row shows up as a difference in length.
        QString actual;
        for (int row = 0; row < bank->count(); ++row)
            actual += QString::number(bank->rightAnswer(row));
        QCOMPARE(actual, keys);
    }
}

void TestBanks::mendedKeys_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("answer");
    // Rows numbered from 1, as the course author numbers them; the keyed answer was impossible
    // or of another kind (a pig breed for a science, a branch of husbandry for a change in goats).
    QTest::newRow("2: pigs") << 2 << u"Индия, Китай1"_s;
    QTest::newRow("4: geese") << 4 << u"Западная и Восточная Европа 3"_s;
    QTest::newRow("12: goats") << 12 << u"Передняя и Центральная Азия 1"_s;
    QTest::newRow("34: general zootechny") << 34 << u"разведение 2"_s;
    QTest::newRow("37: milk yield") << 37 << u"молочного 2"_s;
    QTest::newRow("38: changes in goats") << 38 << u"вислоухость 1"_s;
}

void TestBanks::mendedKeys()
{
    QFETCH(int, row);
    QFETCH(QString, answer);
    // The inner call gives the position, the outer one its text. For row 37 the key at index 36 is
    // 1, so the second answer, «молочного 2», is expected.
    QCOMPARE(FinalQuizBank.answers(row - 1).at(FinalQuizBank.rightAnswer(row - 1)), answer);
}

void TestBanks::severalRightAnswers_data()
{
    QTest::addColumn<const QuestionBank*>("bank");
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QStringList>("texts");
    for (const SeveralRight& several : SeveralRightRows)
        QTest::newRow(several.name) << several.bank << several.row << several.positions << several.texts;
}

void TestBanks::severalRightAnswers()
{
    QFETCH(const QuestionBank*, bank);
    QFETCH(int, row);
    QFETCH(QList<int>, positions);
    QFETCH(QStringList, texts);
    const int index = row - 1;
    // isRight() treats the accepted answers alike, so the key has to be checked apart from them.
    QCOMPARE(bank->rightAnswer(index), positions.first());
    QStringList accepted;
    // Starting at -1 shows that a position before the first answer is refused too.
    for (int position = -1; position < AnswersPerRow; ++position) {
        QCOMPARE(bank->isRight(index, position), positions.contains(position));
        if (bank->isRight(index, position))
            accepted << bank->answers(index).at(position);
    }
    // Compared as sets because the orders differ: final 3 lists positions 2, 0 with the key first,
    // while the loop gathers 0, then 2.
    QCOMPARE(QSet<QString>(accepted.begin(), accepted.end()), QSet<QString>(texts.begin(), texts.end()));
}

void TestBanks::everyOtherRowAcceptsItsKeyAlone()
{
    for (const QuestionBank* bank : {&FinalQuizBank, &Lecture1QuizBank, &Lecture3QuizBank}) {
        for (int row = 0; row < bank->count(); ++row) {
            // The table counts rows from 1 and the loop from 0, hence the + 1: index 2 of the
            // final quiz matches the entry for row 3 and is skipped.
            const bool several =
                std::any_of(std::begin(SeveralRightRows), std::end(SeveralRightRows),
                            [&](const SeveralRight& r) { return r.bank == bank && r.row == row + 1; });
            if (several)
                continue;
            // Exactly one position may be accepted, and -1 may not be, which also rules out a key
            // of -1.
            for (int position = -1; position < AnswersPerRow; ++position)
                QVERIFY2(bank->isRight(row, position) == (position == bank->rightAnswer(row)),
                         qPrintable(u"row %1, position %2: %3"_s.arg(row + 1).arg(position).arg(
                             bank->question(row))));
        }
    }
}

QTEST_GUILESS_MAIN(TestBanks)
#include "tst_banks.moc"
