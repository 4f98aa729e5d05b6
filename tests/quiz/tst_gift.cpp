// The reader of a teacher's GIFT file: what Moodle reads as a question with one answer to choose is
// read alike, every other kind and every fault is refused with its line, and a file with a fault
// gives no questions at all.

#include "lectures/TextDecoding.h"
#include "quiz/GiftReader.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A question as a test row expects it: its text, its answers, its right positions (the keyed one
// first), and the passage named for it ("Лекция2.htm#id"), if any.
struct Expected
{
    // Plain text as it should be shown, with escapes, tags and markup already resolved.
    QString text;
    QStringList answers;
    // Zero-based positions in the order of the file's answers.
    QList<int> right;
    // Left empty, it is not compared at all, so most rows say nothing about feedback.
    QStringList feedback = {};
    // Compared in each row: left empty, it demands that the question has none.
    QString generalFeedback = {};
    // Left empty, it demands that the question has no passage, not that passages are ignored.
    QString passage = {};
};

// Stops at the first zero byte, so input that contains zeros has to be built with an explicit
// length instead.
QByteArray utf8(const char* text)
{
    return QByteArray(text);
}

// Joins all faults into one line for the failure message, since a bare "not usable" would not tell
// what the reader objected to.
QString describe(const GiftReading& reading)
{
    QStringList lines;
    for (const GiftFault& fault : reading.faults)
        lines << u"line %1: %2"_s.arg(fault.line).arg(fault.text);
    return lines.join(u"; "_s);
}

} // namespace

// Lets the list travel through a test column. The macro belongs at global scope, hence its place
// after the unnamed namespace.
Q_DECLARE_METATYPE(QList<Expected>)

class TestGift : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void refuses_data();
    void refuses();
    void encodings_data();
    void encodings();
    void faultyFileGivesNoQuestions();
    void limits();
};

// A row of the table per case, each laid out as it reads best.
// clang-format off
void TestGift::reads_data()
{
    QTest::addColumn<QByteArray>("gift");
    QTest::addColumn<QList<Expected>>("expected");

    QTest::newRow("the least") << utf8("Кто предок овцы? {=муфлон ~тур}")
                               << QList<Expected>{{u"Кто предок овцы?"_s, {u"муфлон"_s, u"тур"_s}, {0}}};
    // The answers keep the order of the file; the right one is marked by position, here 2, and not
    // moved to the front.
    QTest::newRow("right answer anywhere, answers on lines")
        << utf8("Кто предок коровы?\n{\n  ~муфлон\n  ~кабан\n  =тур\n}")
        << QList<Expected>{{u"Кто предок коровы?"_s, {u"муфлон"_s, u"кабан"_s, u"тур"_s}, {2}}};
    // Titles, the category line and comments leave no trace in the question texts, and the spaces
    // after a title are dropped.
    QTest::newRow("title, category, comments between questions")
        << utf8("// Тест по лекции 3\n$CATEGORY: Лекция 3\n\n::Вопрос 1:: Кто предок овцы? {=муфлон ~тур}\n"
                "// между вопросами\n\n// ещё\n::Вопрос 2::Кто предок свиньи?{~тур =кабан}\n")
        << QList<Expected>{{u"Кто предок овцы?"_s, {u"муфлон"_s, u"тур"_s}, {0}},
                           {u"Кто предок свиньи?"_s, {u"тур"_s, u"кабан"_s}, {1}}};
    // A ~ answer weighted 100 % counts as right beside the = one, giving positions 0 and 2; a
    // weight of 0 % is simply wrong.
    QTest::newRow("a further right answer at 100 %")
        << utf8("Где одомашнили курицу? {=Индия ~Африка ~%100%Китай ~%0%Европа}")
        << QList<Expected>{{u"Где одомашнили курицу?"_s,
                            {u"Индия"_s, u"Африка"_s, u"Китай"_s, u"Европа"_s},
                            {0, 2}}};
    // Two = answers are a choice only because a ~ answer stands beside them; without one the
    // question is refused as a short answer.
    QTest::newRow("two answers marked right")
        << utf8("Кто из них птица? {=гусь =утка ~коза}")
        << QList<Expected>{{u"Кто из них птица?"_s, {u"гусь"_s, u"утка"_s, u"коза"_s}, {0, 1}}};
    // One # starts the feedback of an answer, four start that of the question. A line end inside
    // feedback becomes a space, whereas the question text keeps its own.
    QTest::newRow("feedback on answers and on the question, over several lines")
        << utf8("Кто предок собаки?\n{\n=волк # Так считает современная наука.\n~шакал # Это старая\n"
                "гипотеза.\n#### Лекция 3, раздел «Собака».\n}")
        << QList<Expected>{{u"Кто предок собаки?"_s,
                            {u"волк"_s, u"шакал"_s},
                            {0},
                            {u"Так считает современная наука."_s, u"Это старая гипотеза."_s},
                            u"Лекция 3, раздел «Собака»."_s}};
    // The C++ literal doubles each backslash: the last answer is a\\b in the file and a\b once
    // read.
    QTest::newRow("escapes inside and outside the braces")
        << utf8("Что значит 2\\=2\\: \\{да\\} или \\~нет\\#? {=знак \\= \\# ~\\{скобка\\} ~a\\\\b}")
        << QList<Expected>{{u"Что значит 2=2: {да} или ~нет#?"_s,
                            {u"знак = #"_s, u"{скобка}"_s, u"a\\b"_s},
                            {0}}};
    // Outside the braces an unescaped colon or equals sign is ordinary text.
    QTest::newRow("a colon and an equals sign in the question")
        << utf8("Время: 10 тыс. лет = сколько веков? {=100 ~10}")
        << QList<Expected>{{u"Время: 10 тыс. лет = сколько веков?"_s, {u"100"_s, u"10"_s}, {0}}};
    // A script goes together with its content, not just its tags. Entities are different:
    // &lt;b&gt; ends up as the visible characters <b> and is not taken out as a tag. The \= in the
    // image keeps its equals signs from starting new answers.
    QTest::newRow("html: tags taken out, entities read, nothing run")
        << utf8("[html]<p>Что <b>нельзя</b> делать?</p><script>alert(1)</script>{=&lt;b&gt; &amp; "
                "<i>такое</i> ~<img src\\=x onerror\\=alert(1)>нет}")
        << QList<Expected>{{u"Что нельзя делать?"_s, {u"<b> & такое"_s, u"нет"_s}, {0}}};
    QTest::newRow("plain keeps the markup as text")
        << utf8("[plain]Что значит <b>? {=полужирный ~курсив}")
        << QList<Expected>{{u"Что значит <b>?"_s, {u"полужирный"_s, u"курсив"_s}, {0}}};
    // A link keeps its label and loses its address.
    QTest::newRow("markdown marks taken away")
        << utf8("[markdown]Что **главное** в `породе`? {=*продуктивность* ~[окрас](http://x)}")
        << QList<Expected>{{u"Что главное в породе?"_s, {u"продуктивность"_s, u"окрас"_s}, {0}}};
    QTest::newRow("moodle's own format: a line end is a line break")
        << utf8("Первая строка\nвторая строка {=да ~нет}")
        << QList<Expected>{{u"Первая строка\nвторая строка"_s, {u"да"_s, u"нет"_s}, {0}}};
    // The most a question may have; refuses_data() has the same question with a seventh answer.
    QTest::newRow("six answers")
        << utf8("Выберите? {=1 ~2 ~3 ~4 ~5 ~6}")
        << QList<Expected>{{u"Выберите?"_s, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s}, {0}}};
    // The tie survives a title and a blank line before the question. A path that climbs out of the
    // folder makes no passage, but it is no fault either: the third question is still read.
    QTest::newRow("passage lines tie the next question")
        << utf8("// Где об этом сказано: Лекция2.htm#pig-centre\n::1::Где одомашнили свинью? {=Китай ~Африка}\n\n"
                "// Где об этом сказано: Практическая работа1.htm#task-6\n\nКогда? {=давно ~вчера}\n\n"
                "// Где об этом сказано: ../../etc/passwd#x\nИ ещё? {=да ~нет}")
        << QList<Expected>{{u"Где одомашнили свинью?"_s, {u"Китай"_s, u"Африка"_s}, {0}, {}, {},
                            u"Лекция2.htm#pig-centre"_s},
                           {u"Когда?"_s, {u"давно"_s, u"вчера"_s}, {0}, {}, {}, u"Практическая работа1.htm#task-6"_s},
                           {u"И ещё?"_s, {u"да"_s, u"нет"_s}, {0}}};
    // The mark must be gone before the leading :: can be seen as a title, and no carriage return
    // may be left in a text.
    QTest::newRow("Windows line ends and a byte order mark")
        << utf8("\xEF\xBB\xBF::1::Кто предок овцы?\r\n{\r\n=муфлон\r\n~тур\r\n}\r\n\r\nИ козы?{=безоаровый козёл ~тур}\r\n")
        << QList<Expected>{{u"Кто предок овцы?"_s, {u"муфлон"_s, u"тур"_s}, {0}},
                           {u"И козы?"_s, {u"безоаровый козёл"_s, u"тур"_s}, {0}}};
}
// clang-format on

void TestGift::reads()
{
    QFETCH(QByteArray, gift);
    QFETCH(QList<Expected>, expected);
    const GiftReading reading = readGift(gift);
    QVERIFY2(reading.isUsable(), qPrintable(describe(reading)));
    // Comes before the loop, which would otherwise index past the end of the expected list.
    QCOMPARE(reading.bank.count(), expected.size());
    for (int row = 0; row < reading.bank.count(); ++row) {
        const Question& question = reading.bank.at(row);
        const Expected& want = expected.at(row);
        QCOMPARE(question.text, want.text);
        QCOMPARE(question.answers, want.answers);
        QCOMPARE(question.right, want.right);
        if (!want.feedback.isEmpty())
            QCOMPARE(question.feedback, want.feedback);
        QCOMPARE(question.generalFeedback, want.generalFeedback);
        // At most one passage is expected of a question; the first is then compared as document, #
        // and anchor.
        QCOMPARE(question.passages.size(), want.passage.isEmpty() ? 0 : 1);
        if (!want.passage.isEmpty())
            QCOMPARE(question.passages.constFirst().place.document + u'#' +
                         question.passages.constFirst().place.anchor,
                     want.passage);
    }
}

// A row of the table per case, each laid out as it reads best.
// clang-format off
void TestGift::refuses_data()
{
    QTest::addColumn<QByteArray>("gift");
    // Line and words describe the first fault reported; further ones are not looked at.
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("words");

    // Every other kind of question, by Moodle's own rule for what the braces hold.
    QTest::newRow("true/false") << utf8("Хороший? {=да ~нет}\n\nСобака — волк? {T}") << 3 << u"«верно/неверно»"_s;
    QTest::newRow("true/false with feedback") << utf8("Собака — волк? {FALSE#нет}") << 1 << u"«верно/неверно»"_s;
    // With nothing but right answers there is nothing to choose from, so the question counts as a
    // short answer, whether it has one or two.
    QTest::newRow("short answer") << utf8("Предок коровы? {=тур}") << 1 << u"кратким ответом"_s;
    QTest::newRow("short answer with two right") << utf8("Предок коровы? {=тур =тура}") << 1 << u"кратким ответом"_s;
    QTest::newRow("matching") << utf8("Сопоставьте {\n=корова -> тур\n=овца -> муфлон\n}") << 2
                              << u"сопоставление"_s;
    // A # directly after the opening brace marks a numerical question, not feedback.
    QTest::newRow("numerical") << utf8("Сколько лет? {#10000:500}") << 1 << u"числовой"_s;
    QTest::newRow("essay") << utf8("Опишите породу. {}") << 1 << u"эссе"_s;
    QTest::newRow("description") << utf8("Ниже вопросы о породах.") << 1 << u"описание"_s;
    // Text after the closing brace is what makes this a missing word question.
    QTest::newRow("missing word") << utf8("Корову одомашнили {=7–8 ~20} тысяч лет назад.") << 1
                                  << u"пропущенным словом"_s;
    // Faults of a question with answers to choose.
    QTest::newRow("no right answer") << utf8("\n\nПредок? {~тур ~муфлон}") << 3 << u"нет правильного"_s;
    // A weight of 100 % adds a right answer beside an = one but cannot replace it; compare the
    // accepted case in reads_data().
    QTest::newRow("only a weighted right answer") << utf8("Предок? {~%100%тур ~муфлон}") << 1
                                                  << u"нет правильного"_s;
    // The line is that of the weighted answer, not of the question.
    QTest::newRow("partial weight") << utf8("Предок?\n{=тур\n~%50%зубр\n~муфлон}") << 3 << u"вес %50%"_s;
    QTest::newRow("negative weight") << utf8("Предок? {=тур ~%-100%муфлон}") << 1 << u"вес %-100%"_s;
    QTest::newRow("brace not closed") << utf8("Предок?\n{=тур\n~муфлон\n\nСледующий? {=да ~нет}") << 2
                                      << u"не закрыта"_s;
    // Told apart from the next case: here an opening brace does follow, there none exists.
    QTest::newRow("closing brace first") << utf8("Предок} коровы? {=тур ~муфлон}") << 1 << u"раньше"_s;
    QTest::newRow("closing brace alone") << utf8("Предок коровы? =тур ~муфлон}") << 1 << u"без открывающей"_s;
    QTest::newRow("second opening brace") << utf8("Предок? {=тур ~{муфлон}") << 1 << u"ещё одна скобка"_s;
    // The line is that of the empty answer, the second line of the braces.
    QTest::newRow("empty answer") << utf8("Предок?\n{=тур\n~\n~муфлон}") << 3 << u"пустой ответ"_s;
    QTest::newRow("seven answers") << utf8("Выберите? {=1 ~2 ~3 ~4 ~5 ~6 ~7}") << 1 << u"7 ответов"_s;
    QTest::newRow("text before the first answer") << utf8("Предок? {тур =зубр ~муфлон}") << 1
                                                   << u"перед первым ответом"_s;
    QTest::newRow("title not closed") << utf8("::Вопрос 1 Предок? {=тур ~муфлон}") << 1 << u"название"_s;
    QTest::newRow("no question text") << utf8("::1::{=тур ~муфлон}") << 1 << u"нет текста"_s;
    // 701 characters against a limit of 600. The expected words spell the limit out, so changing
    // it means changing them too.
    QTest::newRow("question too long") << QByteArray("Q" + QByteArray(700, 'x') + " {=a ~b}") << 1
                                       << u"длиннее 600"_s;
    QTest::newRow("answer too long") << QByteArray("Q? {=a ~" + QByteArray(400, 'x') + "}") << 1
                                     << u"длиннее 300"_s;
    QTest::newRow("no questions") << utf8("// только комментарий\n$CATEGORY: пусто\n") << 0
                                  << u"нет ни одного вопроса"_s;
}
// clang-format on

void TestGift::refuses()
{
    QFETCH(QByteArray, gift);
    QFETCH(int, line);
    QFETCH(QString, words);
    const GiftReading reading = readGift(gift);
    QVERIFY(!reading.isUsable());
    QVERIFY(reading.bank.isEmpty());
    // Must precede constFirst(), which may not be called on an empty list.
    QVERIFY2(!reading.faults.isEmpty(), "refused without a word");
    const GiftFault& fault = reading.faults.constFirst();
    QVERIFY2(fault.text.contains(words), qPrintable(describe(reading)));
    QCOMPARE(fault.line, line);
}

// A row of the table per case, each laid out as it reads best.
// clang-format off
void TestGift::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("question"); // empty: refused
    QTest::addColumn<QString>("words");

    const QString russian = u"Кто предок коровы? {=тур ~муфлон}"_s;
    QByteArray windows1251;
    for (const QChar c : russian) {
        const char16_t code = c.unicode();
        // The letters А to я are contiguous in both encodings, from U+0410 and from 0xC0: К,
        // U+041A, becomes 0xC0 + 0x0A = 0xCA. Other characters are copied as they are, which is
        // right for ASCII alone, so the sample text may hold nothing else.
        windows1251 += code >= 0x0410 && code <= 0x044F ? char(0xC0 + (code - 0x0410)) : char(code);
    }
    QTest::newRow("UTF-8") << russian.toUtf8() << u"Кто предок коровы?"_s << QString();
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF" + russian.toUtf8()) << u"Кто предок коровы?"_s
                                         << QString();
    QTest::newRow("Windows-1251, as Notepad saves ANSI") << windows1251 << u"Кто предок коровы?"_s << QString();
    // Both ё and № lie outside the range converted above, so their bytes, 0xB8 and 0xB9, are
    // written by hand.
    QTest::newRow("Windows-1251 with ё and №")
        << QByteArray("\xB9 1. \xD7\xE5\xEC \xEA\xEE\xF0\xEC\xE8\xF2\xFC \xB8\xE6\xE0? {=\xF1\xE5\xED\xEE\xEC ~\xE2\xEE\xE4\xEE\xE9}")
        << u"№ 1. Чем кормить ёжа?"_s << QString();
    // The mark FF FE announces the low byte first; the loop copies each character as it lies in
    // memory, which agrees with that on a little-endian machine.
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : russian)
        utf16 += QByteArray(reinterpret_cast<const char*>(&c), 2);
    QTest::newRow("UTF-16, Notepad's Unicode") << utf16 << QString() << u"UTF-16"_s;
    // The length is given because of the zero bytes: 8 bytes of header and 17 of name make 25.
    QTest::newRow("a Word document") << QByteArray("PK\x03\x04\x14\x00\x06\x00word/document.xml", 25) << QString()
                                     << u"не текстовый файл"_s;
    // The mark promises UTF-8 and the bytes after it break the promise: the file is refused, with
    // no second try as Windows-1251.
    QTest::newRow("a mark that lies") << QByteArray("\xEF\xBB\xBF\xCA\xF2\xEE? {=a ~b}") << QString()
                                      << u"метки UTF-8"_s;
    // 0x98 has no character in Windows-1251, and the bytes are not valid UTF-8 either, so neither
    // reading is left.
    QTest::newRow("a byte Windows-1251 lacks") << QByteArray("\xCA\xF2\xEE\x98? {=a ~b}") << QString()
                                               << u"Windows-1251"_s;
}
// clang-format on

void TestGift::encodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, question);
    QFETCH(QString, words);
    const GiftReading reading = readGift(bytes);
    // An empty question marks a row that must be refused, so the words are checked only on this
    // branch.
    if (question.isEmpty()) {
        QVERIFY(!reading.isUsable());
        QVERIFY2(reading.faults.constFirst().text.contains(words), qPrintable(describe(reading)));
        return;
    }
    QVERIFY2(reading.isUsable(), qPrintable(describe(reading)));
    QCOMPARE(reading.bank.question(0), question);
}

// One fault anywhere, and the rest of the file is not used either; every fault is told.
void TestGift::faultyFileGivesNoQuestions()
{
    const GiftReading reading =
        readGift(utf8("Первый? {=да ~нет}\n\nВторой? {T}\n\nТретий? {=да ~нет}\n\nЧетвёртый? {~да ~нет}\n"));
    QVERIFY(reading.bank.isEmpty());
    QCOMPARE(reading.faults.size(), 2);
    QCOMPARE(reading.faults.at(0).line, 3);
    QCOMPARE(reading.faults.at(1).line, 7);
}

void TestGift::limits()
{
    QByteArray many;
    // The <= makes one question more than the limit.
    for (int i = 0; i <= GiftLimits::MaxQuestions; ++i)
        many += "Вопрос? {=да ~нет}\n\n";
    GiftReading reading = readGift(many);
    QVERIFY(!reading.isUsable());
    // The number stands in the expected text, so a new MaxQuestions needs a new text here.
    QVERIFY2(reading.faults.constFirst().text.contains(u"больше 200 вопросов"_s),
             qPrintable(describe(reading)));

    QByteArray exactly;
    for (int i = 0; i < GiftLimits::MaxQuestions; ++i)
        exactly += "Вопрос? {=да ~нет}\n\n";
    // The limit itself is still allowed, which guards against a comparison that is off by one.
    QCOMPARE(readGift(exactly).bank.count(), GiftLimits::MaxQuestions);

    // Spaces hold no question either, so the expected words also show that size is reported ahead
    // of the lack of questions.
    reading = readGift(QByteArray(GiftLimits::MaxBytes + 1, ' '));
    QVERIFY(!reading.isUsable());
    QVERIFY2(reading.faults.constFirst().text.contains(u"слишком велик"_s), qPrintable(describe(reading)));
}

QTEST_GUILESS_MAIN(TestGift)
#include "tst_gift.moc"
