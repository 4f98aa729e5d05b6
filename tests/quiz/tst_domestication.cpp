// Grades the quizzes' questions on domestication changes by the course's own table of them. Лекция 3
// has a table of the changes, a row for each change and a column for each species, with «+» where
// the change is characteristic of the species and «—» where it is not. Every question of the three
// quizzes that asks for the domestication changes of a species must accept exactly the answers that
// the table marks «+» for that species, and no other: not an answer that names no change, and not a
// blank one.

#include "quiz/Banks.h"
#include "quiz/QuizReview.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString Lecture = u"Лекция3.htm"_s;

// How the questions name a species («…изменения у собак») and how the table heads its column.
const QHash<QString, QString> ColumnOfSpecies = {
    {u"собак"_s, u"собака"_s}, {u"лошадей"_s, u"лошадь"_s}, {u"овец"_s, u"овца"_s},
    {u"коз"_s, u"коза"_s},     {u"свиней"_s, u"свинья"_s},
};

// The questions this test must find: a question that drifts out of reach of the search is a fault
// too. Rows numbered from 1, as the course author numbers them.
const QStringList ExpectedQuestions = {
    u"final 35"_s,        u"final 38"_s,        u"final 39"_s,        u"lecture 3 row 1"_s,
    u"lecture 3 row 2"_s, u"lecture 3 row 3"_s, u"lecture 3 row 4"_s, u"lecture 3 row 5"_s,
};

QString comparable(const QString& text)
{
    return text.simplified().toLower().replace(u'ё', u'е');
}

// A cell as the reader sees it, without its footnote marks.
QString cellText(const QString& markup)
{
    static const QRegularExpression footnote(u"<sup\\b[^>]*>.*?</sup>"_s,
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(u"<[^>]*>"_s);
    QString text = markup;
    text.remove(footnote).remove(tag).replace(u"&nbsp;"_s, u" "_s).replace(u"&shy;"_s, QString());
    return comparable(text);
}

// The table of changes: the species of its columns, and for each change the marks in them.
struct ChangesTable
{
    QStringList species;
    QHash<QString, QList<bool>> marks;
    QString error;
};

ChangesTable readTable(const QString& html)
{
    static const QRegularExpression table(u"<table\\b[^>]*>(.*?)</table>"_s,
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression caption(u"<caption\\b[^>]*>(.*?)</caption>"_s,
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression row(u"<tr\\b[^>]*>(.*?)</tr>"_s,
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(u"<t([dh])\\b[^>]*>(.*?)</t\\1>"_s,
                                         QRegularExpression::DotMatchesEverythingOption);

    QStringList found;
    for (const QRegularExpressionMatch& match : table.globalMatch(html)) {
        const QString title = caption.match(match.captured(1)).captured(1);
        if (cellText(title).contains(u"доместикационные изменения"_s))
            found << match.captured(1);
    }
    if (found.size() != 1)
        return {{},
                {},
                u"%1 tables with «доместикационные изменения» in their caption, not one"_s.arg(found.size())};

    ChangesTable result;
    for (const QRegularExpressionMatch& line : row.globalMatch(found.first())) {
        QStringList cells;
        bool heading = true;
        for (const QRegularExpressionMatch& match : cell.globalMatch(line.captured(1))) {
            cells << cellText(match.captured(2));
            heading = heading && match.captured(1) == u"h"_s;
        }
        if (cells.size() < 2)
            return {{}, {}, u"a row of fewer than two cells: "_s + cells.join(u" | "_s)};
        if (heading) {
            result.species = cells.mid(1);
            continue;
        }
        if (cells.size() != result.species.size() + 1)
            return {{},
                    {},
                    u"the row «%1» has %2 marks for %3 species"_s.arg(cells.first())
                        .arg(cells.size() - 1)
                        .arg(result.species.size())};
        QList<bool> marks;
        for (const QString& mark : cells.mid(1)) {
            if (mark != u"+"_s && mark != u"—"_s)
                return {{}, {}, u"the row «%1» has the mark «%2», not «+» or «—»"_s.arg(cells.first(), mark)};
            marks << (mark == u"+"_s);
        }
        result.marks.insert(cells.first(), marks);
    }
    if (result.species.isEmpty() || result.marks.isEmpty())
        return {{}, {}, u"no heading row or no changes in the table"_s};
    return result;
}

QString quoted(const QString& text)
{
    return u"«"_s + text + u"»"_s;
}

// The quizzes' questions on domestication changes, found by their words, each with its tag.
struct ChangeQuestion
{
    const QuestionBank* bank;
    int row;
    QString tag;
};

QList<ChangeQuestion> questionsOnChanges()
{
    const std::pair<const QuestionBank*, QString> banks[] = {
        {&FinalQuizBank, u"final %1"_s},
        {&Lecture1QuizBank, u"lecture 1 row %1"_s},
        {&Lecture3QuizBank, u"lecture 3 row %1"_s},
    };
    QList<ChangeQuestion> found;
    for (const auto& [bank, tag] : banks) {
        for (int row = 0; row < bank->count(); ++row) {
            if (comparable(bank->question(row)).contains(u"доместикационные изменения"_s))
                found.append({bank, row, tag.arg(row + 1)});
        }
    }
    return found;
}

} // namespace

class TestDomestication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void changeQuestions_data();
    void changeQuestions();
    void everyChangeQuestionFound();

private:
    ChangesTable m_table;
};

void TestDomestication::initTestCase()
{
    QFile file(QDir(QString::fromUtf8(DOCUMENTS_DIR)).filePath(Lecture));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString html = decoder(file.readAll());
    QVERIFY2(!decoder.hasError(), qPrintable(Lecture + u" is not UTF-8"_s));
    m_table = readTable(html);
    QVERIFY2(m_table.error.isEmpty(), qPrintable(Lecture + u": "_s + m_table.error));
    for (const QString& species : ColumnOfSpecies)
        QVERIFY2(
            m_table.species.contains(species),
            qPrintable(Lecture + u": no column for "_s + quoted(species) + u" in the table of changes"_s));
}

void TestDomestication::changeQuestions_data()
{
    QTest::addColumn<const QuestionBank*>("bank");
    QTest::addColumn<int>("row");
    for (const ChangeQuestion& question : questionsOnChanges())
        QTest::newRow(qPrintable(question.tag)) << question.bank << question.row;
}

void TestDomestication::changeQuestions()
{
    QFETCH(const QuestionBank*, bank);
    QFETCH(int, row);
    const QString what =
        QString::fromUtf8(QTest::currentDataTag()) + u" "_s + quoted(bank->question(row).simplified());

    static const QRegularExpression species(u"доместикационные изменения у (\\S+)"_s);
    const QString named = species.match(comparable(bank->question(row))).captured(1);
    QVERIFY2(ColumnOfSpecies.contains(named),
             qPrintable(what + u": which species is "_s + quoted(named) + u"?"_s));
    const QString column = ColumnOfSpecies.value(named);
    const qsizetype index = m_table.species.indexOf(column);

    const QStringList answers = bank->answers(row);
    QStringList faults;
    for (int position = 0; position < answers.size(); ++position) {
        const QString answer = comparable(plainAnswer(answers.at(position)));
        const auto marks = m_table.marks.constFind(answer);
        const bool marked = marks != m_table.marks.cend() && marks->at(index);
        if (bank->isRight(row, position) == marked)
            continue;
        const QString which = u"answer %1 %2"_s.arg(position + 1).arg(quoted(answers.at(position)));
        if (marked)
            faults << which + u": the table marks it «+» for "_s + quoted(column) +
                          u", the quiz does not accept it"_s;
        else if (marks != m_table.marks.cend())
            faults << which + u": the table marks it «—» for "_s + quoted(column) +
                          u", the quiz accepts it"_s;
        else
            faults << which + u": no change of the table, the quiz accepts it"_s;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(what + u": "_s + faults.join(u"; "_s)));
}

void TestDomestication::everyChangeQuestionFound()
{
    QStringList found;
    for (const ChangeQuestion& question : questionsOnChanges())
        found << question.tag;
    QCOMPARE(found, ExpectedQuestions);
}

QTEST_GUILESS_MAIN(TestDomestication)
#include "tst_domestication.moc"
