// Checks the passages that the quizzes name for each question against the course documents in
// "Заготовки": every link leads to an element that exists once, shows the heading recorded for it,
// and teaches each accepted answer in the words recorded for it. The rules for what a passage and
// its heading are stand in quiz/Passages.h.

#include "quiz/Banks.h"
#include "quiz/Passages.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTest>

#include <optional>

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

// Markup as the reader sees it: tags stripped (those inside a line of text without leaving a
// gap), entities decoded, soft hyphens dropped, whitespace collapsed.
QString visibleText(QStringView markup)
{
    static const QRegularExpression comment(u"<!--.*?-->"_s, QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression inlineTag(
        u"</?(?:a|abbr|b|cite|code|dfn|em|i|q|s|small|span|strong|sub|sup|u)\\b[^>]*>"_s,
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression anyTag(u"<[^>]*>"_s);
    static const QRegularExpression entity(u"&(#x[0-9a-fA-F]+|#[0-9]+|[a-zA-Z]+);"_s);
    static const QHash<QString, QString> named = {
        {u"nbsp"_s, u" "_s}, {u"shy"_s, QString()}, {u"amp"_s, u"&"_s},  {u"lt"_s, u"<"_s},
        {u"gt"_s, u">"_s},   {u"quot"_s, u"\""_s},  {u"apos"_s, u"'"_s},
    };
    QString text = markup.toString();
    text.remove(comment).remove(inlineTag).replace(anyTag, u" "_s);
    QString decoded;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : entity.globalMatch(text)) {
        decoded += QStringView(text).mid(done, match.capturedStart() - done);
        const QString name = match.captured(1);
        if (name.startsWith(u'#')) {
            const bool hex = name.startsWith(u"#x"_s, Qt::CaseInsensitive);
            const char32_t code = name.mid(hex ? 2 : 1).toUInt(nullptr, hex ? 16 : 10);
            decoded += QString::fromUcs4(&code, 1);
        } else {
            decoded += named.value(name, match.captured(0));
        }
        done = match.capturedEnd();
    }
    decoded += QStringView(text).mid(done);
    decoded.remove(QChar(0x00AD));
    return decoded.simplified();
}

// A heading or caption without the number the document puts before it.
QString withoutNumber(const QString& heading)
{
    static const QRegularExpression number(u"^(?:Таблица\\s+)?\\d+(?:\\.\\d+)*\\.\\s+"_s);
    return QString(heading).remove(number);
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

struct Tag
{
    qsizetype start;
    qsizetype end;
    QString name;
    bool closing;
};

QList<Tag> tagsFrom(const QString& html, qsizetype from)
{
    static const QRegularExpression tag(u"<(/?)([a-zA-Z][a-zA-Z0-9]*)\\b[^>]*>"_s);
    QList<Tag> tags;
    for (const QRegularExpressionMatch& match : tag.globalMatch(html, from))
        tags.append({match.capturedStart(), match.capturedEnd(), match.captured(2).toLower(),
                     !match.captured(1).isEmpty()});
    return tags;
}

// The end tag of the element whose start tag ends at `startEnd`.
std::optional<Tag> endTag(const QString& html, const QString& name, qsizetype startEnd)
{
    int depth = 1;
    for (const Tag& tag : tagsFrom(html, startEnd)) {
        if (tag.name != name)
            continue;
        depth += tag.closing ? -1 : 1;
        if (depth == 0)
            return tag;
    }
    return std::nullopt;
}

int headingLevel(const QString& name)
{
    static const QRegularExpression heading(u"^h([1-6])$"_s);
    const QRegularExpressionMatch match = heading.match(name);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The passage an id names, by the rules in Passages.h.
struct PassageText
{
    QString heading;
    QString text;
    QString error;
};

PassageText readPassage(const QString& html, const QString& id)
{
    const QString escaped = QRegularExpression::escape(id);
    const QRegularExpression anyMention(u"\\sid\\s*=\\s*[\"']?"_s + escaped + u"[\"'\\s>]"_s);
    int mentions = 0;
    for (const QRegularExpressionMatch& match : anyMention.globalMatch(html)) {
        Q_UNUSED(match);
        ++mentions;
    }
    if (mentions != 1)
        return {{}, {}, u"the id occurs %1 times, not once"_s.arg(mentions)};

    const QRegularExpression startTag(u"<([a-zA-Z][a-zA-Z0-9]*)\\b[^>]*\\sid\\s*=\\s*[\"']?"_s + escaped +
                                      u"[\"'\\s>][^>]*>"_s);
    const QRegularExpressionMatch start = startTag.match(html);
    if (!start.hasMatch())
        return {{}, {}, u"the id is not an attribute of an element"_s};
    const QString name = start.captured(1).toLower();
    const qsizetype begin = start.capturedStart();
    const qsizetype mainEnd = [&] {
        const qsizetype end = html.indexOf(u"</main>"_s, begin, Qt::CaseInsensitive);
        return end < 0 ? html.size() : end;
    }();

    PassageText passage;
    if (const int level = headingLevel(name); level > 0) {
        const std::optional<Tag> headingEnd = endTag(html, name, start.capturedEnd());
        if (!headingEnd)
            return {{}, {}, u"the heading <%1> has no end tag"_s.arg(name)};
        qsizetype end = mainEnd;
        for (const Tag& tag : tagsFrom(html, headingEnd->end)) {
            if (tag.start >= mainEnd)
                break;
            if (const int next = headingLevel(tag.name); next > 0 && next <= level && !tag.closing) {
                end = tag.start;
                break;
            }
        }
        passage.heading = withoutNumber(
            visibleText(QStringView(html).mid(start.capturedEnd(), headingEnd->start - start.capturedEnd())));
        passage.text = visibleText(QStringView(html).mid(begin, end - begin));
        return passage;
    }

    const std::optional<Tag> close = endTag(html, name, start.capturedEnd());
    if (!close)
        return {{}, {}, u"the element <%1> has no end tag"_s.arg(name)};
    const qsizetype end = close->end;
    passage.text = visibleText(QStringView(html).mid(begin, end - begin));

    // A table, or an element inside one, goes by the table's caption.
    static const QRegularExpression caption(u"<caption\\b[^>]*>(.*?)</caption>"_s,
                                            QRegularExpression::DotMatchesEverythingOption);
    qsizetype tableStart = name == u"table"_s ? begin : html.lastIndexOf(u"<table"_s, begin);
    if (tableStart >= 0) {
        const qsizetype tableOpenEnd = html.indexOf(u'>', tableStart) + 1;
        const std::optional<Tag> tableEnd = endTag(html, u"table"_s, tableOpenEnd);
        if (tableEnd && tableEnd->end >= end) {
            const QRegularExpressionMatch match = caption.match(html, tableStart);
            if (!match.hasMatch() || match.capturedEnd() > tableEnd->start)
                return {{}, {}, u"the table the element is in has no caption"_s};
            passage.heading = withoutNumber(visibleText(match.captured(1)));
            return passage;
        }
    }

    // Anything else goes by the nearest heading before it.
    static const QRegularExpression heading(u"<h([1-6])\\b[^>]*>(.*?)</h\\1>"_s,
                                            QRegularExpression::DotMatchesEverythingOption |
                                                QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpressionMatch& match : heading.globalMatch(html)) {
        if (match.capturedEnd() > begin)
            break;
        passage.heading = withoutNumber(visibleText(match.captured(2)));
    }
    if (passage.heading.isEmpty())
        return {{}, {}, u"no heading before the element"_s};
    return passage;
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
        const QString place = passage.document + u'#' + passage.id;
        const QString html = documentText(passage.document);
        QVERIFY2(!html.isNull(),
                 qPrintable(what + u": "_s + passage.document + u" is missing or not UTF-8"_s));
        const PassageText found = readPassage(html, passage.id);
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
    for (int position = 0; position < QuestionBank::AnswerCount; ++position) {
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
