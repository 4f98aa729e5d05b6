#include "quiz/Passages.h"

#include "quiz/Banks.h"

#include <QRegularExpression>

#include <array>
#include <iterator>
#include <span>

using namespace Qt::StringLiterals;

namespace {

struct Link
{
    const char* document;
    const char* id;
    const char* heading;
};

// One question: the passage that teaches its accepted answers, the forms in which it teaches them
// (one string per answer position, several forms parted by '|', "" for a position that is not
// accepted), and a second passage where one does not teach them all.
struct PassageRow
{
    Link passage;
    std::array<const char*, AnswersPerRow> forms;
    Link second = {};
};

constexpr const char* Lecture1 = "Лекция1.htm";
constexpr const char* Lecture2 = "Лекция2.htm";
constexpr const char* Lecture3 = "Лекция3.htm";
constexpr const char* Lecture4 = "Лекция4.htm";
constexpr const char* Lecture5 = "Лекция5.htm";

// Rows in bank order, numbered in the comments from 1 as the course author numbers them.
constexpr PassageRow FinalQuizPassages[] = {
    // 1: centres, cattle
    {{Lecture2, "cattle-centre", "Центры одомашнивания"},
     {"Центральная и Южная Азия", "", "Индия, Китай", ""}},
    // 2: centres, pigs
    {{Lecture2, "pig-centre", "Центры одомашнивания"}, {"Индия, Китай", "", "", ""}},
    // 3: centres, dogs
    {{Lecture2, "dog-centre", "Центры одомашнивания"},
     {"Индия, Китай", "", "Западная и Восточная Европа", ""}},
    // 4: centres, geese
    {{Lecture2, "goose-horse-centre", "Центры одомашнивания"},
     {"", "", "Западная и Восточная Европа", "Африка"}},
    // 5: centres, turkeys
    {{Lecture2, "turkey-centre", "Центры одомашнивания сельскохозяйственных животных"},
     {"", "Центральная Америка|Северной Америки", "", ""}},
    // 6: centres, donkeys
    {{Lecture2, "donkey-centre", "Центры одомашнивания сельскохозяйственных животных"},
     {"", "", "Северо-Восточная Африка", ""}},
    // 7: centres, buffalo
    {{Lecture2, "india-china", "Центры одомашнивания"}, {"", "", "", "Индия и Китай"}},
    // 8: centres, horses
    {{Lecture2, "goose-horse-centre", "Центры одомашнивания"}, {"", "", "Западная и Восточная Европа", ""}},
    // 9: centres, camels
    {{Lecture2, "camels-centre", "Центры одомашнивания"}, {"Передняя Азия", "", "", "Северная Африка"}},
    // 10: centres, pigeons
    {{Lecture2, "west-asia", "Центры одомашнивания сельскохозяйственных животных"},
     {"Передняя Азия", "", "", ""}},
    // 11: centres, ducks
    {{Lecture2, "duck-centre", "Центры одомашнивания"},
     {"Индия, Китай", "", "Западная и Восточная Европа", ""}},
    // 12: centres, goats
    {{Lecture2, "goat-centre", "Центры одомашнивания"}, {"Передняя и Центральная Азия", "", "", ""}},
    // 13: centres, sheep
    {{Lecture2, "sheep-centre", "Центры одомашнивания"}, {"", "", "Западная и Восточная Европа", ""}},
    // 14: dates, cattle
    {{Lecture2, "pig-cattle-dates", "Время одомашнивания"}, {"", "", "7–8 тыс", ""}},
    // 15: dates, pigs
    {{Lecture2, "pig-cattle-dates", "Время одомашнивания"}, {"", "4–5 тыс", "", ""}},
    // 16: dates, dogs
    {{Lecture2, "dog-date", "Время одомашнивания"}, {"20 тыс", "", "", ""}},
    // 17: dates, donkeys
    {{Lecture2, "donkey-date", "Время одомашнивания"}, {"", "5–6 тыс", "", ""}},
    // 18: dates, buffalo
    {{Lecture2, "buffalo-dates", "Время одомашнивания"}, {"", "4–5 тыс", "10–12 тыс", ""}},
    // 19: dates, goats
    {{Lecture2, "goat-date", "Время и место одомашнивания"}, {"", "", "12–10 тыс", ""}},
    // 20: dates, sheep
    {{Lecture2, "sheep-dates", "Время одомашнивания"}, {"", "", "8–10 тыс", ""}},
    // 21: ancestors, horses
    {{Lecture3, "horse", "Лошадь — тарпан и лошадь Пржевальского: что говорит современная наука"},
     {"", "", "", "лошадь Пржевальского"}},
    // 22: ancestors, pigs
    {{Lecture3, "pig", "Свинья — дикий кабан"}, {"", "", "индийского (хохлатого) кабана", ""}},
    // 23: ancestors, cattle
    {{Lecture3, "cattle", "Крупный рогатый скот — тур"}, {"", "тур", "", ""}},
    // 24: ancestors, sheep
    {{Lecture3, "sheep", "Овца — муфлон (архар и уриал — прежние гипотезы)"},
     {"азиатский муфлон", "", "", ""}},
    // 25: not ancestors of goats
    {{Lecture3, "goat", "Коза — безоаровый козёл (винторогий — прежняя гипотеза)"},
     {"", "", "кулан", "антилопы"}},
    // 26: ancestors, dogs
    {{Lecture3, "dog", "Собака — волк (гипотеза о шакале)"}, {"", "шакал", "", ""}},
    // 27: not ancestors of geese
    {{Lecture3, "birds", "Птица"}, {"", "", "кряква", "гагара"}},
    // 28: ancestors, donkeys
    {{Lecture3, "donkey", "Осёл — африканский дикий осёл"}, {"", "африканский дикий осёл", "", ""}},
    // 29: beef cattle breeds
    {{Lecture4, "shorthorn", "Породы крупного рогатого скота"}, {"", "", "", "Шортгорнская"}},
    // 30: dual-purpose cattle breeds
    {{Lecture4, "simmental", "Породы крупного рогатого скота"}, {"Симментальская", "", "", ""}},
    // 31: heavy draught horse breeds
    {{Lecture4, "draught", "Направления использования и породы лошадей"},
     {"", "першерон", "", "советский тяжеловоз"}},
    // 32: lard-type pig breeds
    {{Lecture4, "lard-or-meat", "Породы свиней"}, {"", "", "", "брейтовская"}},
    // 33: meat-type pig breeds
    {{Lecture4, "lard-or-meat", "Породы свиней"}, {"", "", "дюрок", ""}},
    // 34: sciences of general zootechny
    {{Lecture1, "general", "Общая зоотехния"}, {"", "Разведение", "", ""}},
    // 35: domestication changes, dogs
    {{Lecture3, "dog-changes", "Изменения у собак"}, {"", "Вислоухость", "Длина и структура шерсти", ""}},
    // 36: constitution of dairy breeds
    {{Lecture5, "dairy-constitution", "Конституция и продуктивность"}, {"", "нежный", "", "плотный"}},
    // 37: breeds to which milk yield belongs
    {{Lecture4, "dairy-yield", "Направления продуктивности"}, {"", "молочного", "", ""}},
    // 38: domestication changes, goats
    {{Lecture3, "goat-changes", "Изменения у коз"}, {"Вислоухость", "", "", ""}},
    // 39: domestication changes, horses
    {{Lecture3, "horse-changes", "Изменения у лошадей"},
     {"", "Длина и структура шерсти", "Окрас", "Поведение"}},
    // 40: sciences of special zootechny
    {{Lecture1, "special", "Частная (специальная) зоотехния"}, {"", "", "Свиноводство", "Скотоводство"}},
};

constexpr PassageRow Lecture1QuizPassages[] = {
    // 1: sciences of general zootechny
    {{Lecture1, "general", "Общая зоотехния"}, {"Разведение", "Кормление", "Зоогигиена", ""}},
    // 2: sciences of special zootechny
    {{Lecture1, "special", "Частная (специальная) зоотехния"}, {"", "", "Свиноводство", ""}},
    // 3: the branch feeding belongs to
    {{Lecture1, "feeding", "Общая зоотехния"}, {"общей зоотехнии", "", "", ""}},
    // 4: whom the methods of general zootechny serve
    {{Lecture1, "general", "Общая зоотехния"},
     {"ко всем видам домашних (сельскохозяйственных) животных", "", "", ""}},
    // 5: whom the methods of special zootechny serve
    {{Lecture1, "special", "Частная (специальная) зоотехния"},
     {"", "к конкретному виду домашних животных", "", ""}},
};

constexpr PassageRow Lecture3QuizPassages[] = {
    // 1: domestication changes, dogs
    {{Lecture3, "dog-changes", "Изменения у собак"},
     {"Вислоухость", "Длина и структура шерсти", "Окрас", "Поведение"}},
    // 2: domestication changes, horses
    {{Lecture3, "horse-changes", "Изменения у лошадей"},
     {"", "Длина и структура шерсти", "Окрас", "Поведение"}},
    // 3: domestication changes, sheep
    {{Lecture3, "sheep-changes", "Изменения у овец"},
     {"Вислоухость", "Длина и структура шерсти", "Мясные качества", "Поведение"}},
    // 4: domestication changes, goats
    {{Lecture3, "goat-changes", "Изменения у коз"}, {"Вислоухость", "Окрас", "", ""}},
    // 5: domestication changes, pigs
    {{Lecture3, "pig-changes", "Изменения у свиней"},
     {"Вислоухость", "Длина и структура шерсти", "Окрас", "Поведение"}},
};

static_assert(std::size(FinalQuizPassages) == FinalQuizSize);
static_assert(std::size(Lecture1QuizPassages) == Lecture1QuizSize);
static_assert(std::size(Lecture3QuizPassages) == Lecture3QuizSize);

std::span<const PassageRow> rowsOf(BuiltInQuiz quiz)
{
    switch (quiz) {
    case BuiltInQuiz::Final:
        return FinalQuizPassages;
    case BuiltInQuiz::Lecture1:
        return Lecture1QuizPassages;
    case BuiltInQuiz::Lecture3:
        return Lecture3QuizPassages;
    }
    return {};
}

const PassageRow* find(BuiltInQuiz quiz, int row)
{
    const std::span<const PassageRow> rows = rowsOf(quiz);
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size())
        return nullptr;
    return &rows[static_cast<std::size_t>(row)];
}

const PassageRow* find(const QuestionBank& bank, int row)
{
    if (&bank == &FinalQuizBank)
        return find(BuiltInQuiz::Final, row);
    if (&bank == &Lecture1QuizBank)
        return find(BuiltInQuiz::Lecture1, row);
    if (&bank == &Lecture3QuizBank)
        return find(BuiltInQuiz::Lecture3, row);
    return nullptr;
}

Passage toPassage(const Link& link)
{
    return {{QString::fromUtf8(link.document), QString::fromUtf8(link.id)}, QString::fromUtf8(link.heading)};
}

} // namespace

QList<Passage> builtInPassages(BuiltInQuiz quiz, int row)
{
    const PassageRow* found = find(quiz, row);
    if (!found)
        return {};
    QList<Passage> passages{toPassage(found->passage)};
    if (found->second.document)
        passages << toPassage(found->second);
    return passages;
}

QList<Passage> passagesFor(const QuestionBank& bank, int row)
{
    return row >= 0 && row < bank.count() ? bank.passages(row) : QList<Passage>();
}

QString documentName(const QString& file)
{
    // The two pages that are not numbered for the reader go by what their titles call them.
    if (file == u"Лекции.htm"_s)
        return u"Содержание курса"_s;
    if (file == u"Лекция6.htm"_s)
        return u"Лабораторные работы"_s;
    static const QRegularExpression numbered(u"^(\\D+?)\\s*(\\d+)\\.htm$"_s);
    if (const QRegularExpressionMatch match = numbered.match(file); match.hasMatch()) {
        // The laboratory works' files are named as practical works; their titles and the tree
        // call them laboratory works.
        const QString kind =
            match.captured(1) == u"Практическая работа"_s ? u"Лабораторная работа"_s : match.captured(1);
        return kind + u' ' + match.captured(2);
    }
    QString name = file;
    if (name.endsWith(u".htm"_s))
        name.chop(4);
    return name;
}

QStringList answerForms(const QuestionBank& bank, int row, int position)
{
    const PassageRow* found = find(bank, row);
    if (!found || position < 0 || position >= AnswersPerRow)
        return {};
    return QString::fromUtf8(found->forms[static_cast<std::size_t>(position)])
        .split(u'|', Qt::SkipEmptyParts);
}
