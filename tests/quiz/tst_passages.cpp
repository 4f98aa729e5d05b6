// Checks the passages that the quizzes name for each question against the course documents in
// "Заготовки": every link leads to an element that exists once, shows the heading recorded for it,
// and teaches each accepted answer in the words recorded for it. The rules for what a passage and
// its heading are stand in lectures/PassageText.h.

#include "lectures/PassageText.h"
#include "quiz/Banks.h"
#include "quiz/Passages.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString documentsDir()
{
    return QString::fromUtf8(DOCUMENTS_DIR);
}

// The documents, read once each; a null string for one that cannot be read as UTF-8.
QString documentText(const QString& file)
{
    static QHash<QString, QString> cache;
    if (const auto cached = cache.constFind(file); cached != cache.cend())
        return *cached;
    QString text;
    QFile document(QDir(documentsDir()).filePath(file));
    if (document.open(QIODevice::ReadOnly)) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        text = decoder(document.readAll());
        if (decoder.hasError())
            text = QString();
    }
    cache.insert(file, text);
    return text;
}

// Text compared for the answers' forms: case and ё do not count.
QString searchable(const QString& text)
{
    return text.toLower().replace(u'ё', u'е');
}

// Whether `form` occurs in `text` as whole words.
bool containsWords(const QString& text, const QString& form)
{
    const QString needle = searchable(form);
    for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + 1)) {
        const qsizetype end = at + needle.size();
        if ((at == 0 || !text.at(at - 1).isLetterOrNumber()) &&
            (end == text.size() || !text.at(end).isLetterOrNumber()))
            return true;
    }
    return false;
}

QString quoted(const QString& text)
{
    return u"«"_s + text + u"»"_s;
}

} // namespace

class TestPassages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void passages_data();
    void passages();
    void documentNames();
};

void TestPassages::initTestCase()
{
    QVERIFY2(QDir(documentsDir()).exists(), qPrintable(documentsDir()));
}

void TestPassages::passages_data()
{
    QTest::addColumn<const QuestionBank*>("bank");
    QTest::addColumn<int>("row");
    // Rows tagged with their numbers from 1, as the course author numbers them.
    const std::pair<const QuestionBank*, QString> banks[] = {
        {&FinalQuizBank, u"final %1"_s},
        {&Lecture1QuizBank, u"lecture 1 row %1"_s},
        {&Lecture3QuizBank, u"lecture 3 row %1"_s},
    };
    for (const auto& [bank, tag] : banks) {
        for (int row = 0; row < bank->count(); ++row)
            QTest::newRow(qPrintable(tag.arg(row + 1))) << bank << row;
    }
}

void TestPassages::passages()
{
    QFETCH(const QuestionBank*, bank);
    QFETCH(int, row);
    const QString what =
        QString::fromUtf8(QTest::currentDataTag()) + u" "_s + quoted(bank->question(row).simplified());

    const QList<Passage> passages = passagesFor(*bank, row);
    QVERIFY2(!passages.isEmpty(), qPrintable(what + u": no passage"_s));
    QVERIFY2(passages.size() <= 2, qPrintable(what + u": more than two passages"_s));

    QStringList places;
    QStringList texts;
    for (const Passage& passage : passages) {
        const QString place = passage.place.document + u'#' + passage.place.anchor;
        const QString html = documentText(passage.place.document);
        QVERIFY2(!html.isNull(),
                 qPrintable(what + u": "_s + passage.place.document + u" is missing or not UTF-8"_s));
        const PassageText found = findPassage(html, passage.place.anchor);
        QVERIFY2(found.error.isEmpty(), qPrintable(what + u": "_s + place + u": "_s + found.error));
        QVERIFY2(found.heading == passage.heading,
                 qPrintable(u"%1: %2: the heading is %3, recorded %4"_s.arg(
                     what, place, quoted(found.heading), quoted(passage.heading))));
        places << place;
        texts << searchable(found.text);
    }

    const QStringList answers = bank->answers(row);
    QStringList unaccepted;
    QStringList untaught;
    QStringList dead;
    QList<bool> passageTeaches(passages.size(), false);
    for (int position = 0; position < static_cast<int>(answers.size()); ++position) {
        const QString answer = u"answer %1 %2"_s.arg(position + 1).arg(quoted(answers.at(position)));
        const QStringList forms = answerForms(*bank, row, position);
        if (!bank->isRight(row, position)) {
            if (!forms.isEmpty())
                unaccepted << answer + u": "_s + forms.join(u", "_s);
            continue;
        }
        if (forms.isEmpty())
            untaught << answer;
        for (const QString& form : forms) {
            bool found = false;
            for (qsizetype i = 0; i < texts.size(); ++i) {
                if (containsWords(texts.at(i), form)) {
                    found = true;
                    passageTeaches[i] = true;
                }
            }
            if (!found)
                dead << u"%1 for %2"_s.arg(quoted(form), answer);
        }
    }
    const QString where = what + u": "_s + places.join(u" + "_s);
    QVERIFY2(unaccepted.isEmpty(),
             qPrintable(where + u": forms for answers that are not accepted: "_s + unaccepted.join(u"; "_s)));
    QVERIFY2(dead.isEmpty(), qPrintable(where + u": not found in the passage: "_s + dead.join(u"; "_s)));
    for (qsizetype i = 0; i < passages.size(); ++i) {
        QVERIFY2(passages.size() == 1 || passageTeaches.at(i),
                 qPrintable(what + u": "_s + places.at(i) + u" teaches none of the answers"_s));
    }
    QVERIFY2(untaught.isEmpty(),
             qPrintable(where + u": no form recorded for the accepted "_s + untaught.join(u", "_s)));
}

// A link shows the document's name, so every document needs a name of its own.
void TestPassages::documentNames()
{
    const QStringList files = QDir(documentsDir()).entryList({u"*.htm"_s}, QDir::Files);
    QVERIFY(!files.isEmpty());
    QSet<QString> names;
    for (const QString& file : files) {
        const QString name = documentName(file);
        QVERIFY2(!name.isEmpty() && !name.contains(u".htm"_s), qPrintable(file + u": "_s + quoted(name)));
        QVERIFY2(!names.contains(name), qPrintable(file + u": the name "_s + quoted(name) + u" is taken"_s));
        names.insert(name);
    }
    // As the reader knows them from the tree and the titles.
    QCOMPARE(documentName(u"Лекция2.htm"_s), u"Лекция 2"_s);
    QCOMPARE(documentName(u"Практическая работа1.htm"_s), u"Лабораторная работа 1"_s);
}

QTEST_GUILESS_MAIN(TestPassages)
#include "tst_passages.moc"
