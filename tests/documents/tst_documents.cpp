// Checks the course documents in the folder "Заготовки": the pages the lecture catalogue opens
// must exist, be UTF-8, link to their neighbours in the tree's order, and link only to files that
// are shipped beside them, because the web view opens them from disk with no network.

#include "lectures/LectureCatalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// The documents the lectures tree opens, in its order, which is the course's reading order: the
// contents first, the laboratory works nested under their page.
QStringList courseOrder()
{
    QStringList files;
    for (const LectureEntry& entry : LectureCatalogue::entries())
        if (entry.file)
            files << QString::fromUtf16(entry.file);
    return files;
}

// The documents of the tree's nodes nested under the node of that document.
QStringList nestedUnder(const QString& file)
{
    QStringList nested;
    bool under = false;
    for (const LectureEntry& entry : LectureCatalogue::entries()) {
        if (entry.level == 0)
            under = entry.file && QStringView(entry.file) == file;
        else if (under && entry.file)
            nested << QString::fromUtf16(entry.file);
    }
    return nested;
}

QString documentsDir()
{
    return QString::fromUtf8(DOCUMENTS_DIR);
}

// Returns the decoded text, or a null string with *error set when the file
// cannot be read or is not valid UTF-8.
QString readUtf8(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = u"cannot open %1: %2"_s.arg(path, file.errorString());
        return {};
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(file.readAll());
    if (decoder.hasError()) {
        *error = u"%1 is not valid UTF-8"_s.arg(path);
        return {};
    }
    return text;
}

// Values of href/src attributes (also xlink:href in SVG).
QStringList attributeReferences(const QString& markup)
{
    static const QRegularExpression attribute(
        u"\\b(?:href|src)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"_s,
        QRegularExpression::CaseInsensitiveOption);
    QStringList result;
    for (const QRegularExpressionMatch& m : attribute.globalMatch(markup)) {
        QString value = m.captured(1) + m.captured(2) + m.captured(3);
        result << value.replace(u"&amp;"_s, u"&"_s);
    }
    return result;
}

// Targets of url(...) and @import in stylesheets, <style> blocks and style attributes.
QStringList cssReferences(const QString& text)
{
    static const QRegularExpression url(u"url\\(\\s*(?:\"([^\"]*)\"|'([^']*)'|([^)\"'\\s]*))\\s*\\)"_s,
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression import(u"@import\\s+(?:\"([^\"]*)\"|'([^']*)')"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList result;
    for (const QRegularExpression* re : {&url, &import}) {
        for (const QRegularExpressionMatch& m : re->globalMatch(text))
            result << m.captured(1) + m.captured(2) + m.captured(3);
    }
    return result;
}

bool hasId(const QString& markup, const QString& id)
{
    const QRegularExpression idAttribute(u"\\bid\\s*=\\s*[\"']?"_s + QRegularExpression::escape(id) +
                                         u"[\"'\\s>]"_s);
    return idAttribute.match(markup).hasMatch();
}

// Checks one reference made by the file `fromPath` (whose text is `fromText`).
// Returns a description of the fault, or an empty string. On success
// *resolved is the absolute path of the local target, if any.
QString checkReference(const QString& fromPath, const QString& fromText, const QString& ref,
                       QString* resolved = nullptr)
{
    static const QRegularExpression scheme(u"^[A-Za-z][A-Za-z0-9+.-]*:"_s);
    const QString trimmed = ref.trimmed();
    if (trimmed.startsWith(u"//"_s) || trimmed.startsWith(u"http:"_s, Qt::CaseInsensitive) ||
        trimmed.startsWith(u"https:"_s, Qt::CaseInsensitive))
        return u"remote reference \"%1\""_s.arg(ref);
    if (scheme.match(trimmed).hasMatch())
        return u"\"%1\" is not a relative path to a local file"_s.arg(ref);
    if (trimmed.contains(u'\\'))
        return u"\"%1\" uses backslashes"_s.arg(ref);
    if (trimmed.startsWith(u'/'))
        return u"\"%1\" is an absolute path; the folder must work wherever it is copied"_s.arg(ref);

    QString pathPart = trimmed;
    QString fragment;
    if (const qsizetype hash = pathPart.indexOf(u'#'); hash >= 0) {
        fragment = QUrl::fromPercentEncoding(pathPart.mid(hash + 1).toUtf8());
        pathPart.truncate(hash);
    }
    if (const qsizetype query = pathPart.indexOf(u'?'); query >= 0)
        pathPart.truncate(query);
    const QString decoded = QUrl::fromPercentEncoding(pathPart.toUtf8());

    QString targetPath = fromPath;
    QString targetText = fromText;
    if (!decoded.isEmpty()) {
        targetPath = QDir::cleanPath(QFileInfo(fromPath).dir().filePath(decoded));
        if (QDir(documentsDir()).relativeFilePath(targetPath).startsWith(u".."_s))
            return u"\"%1\" leaves the documents folder, which is deployed alone"_s.arg(ref);
        if (!QFileInfo(targetPath).isFile())
            return u"\"%1\" points to a missing file %2"_s.arg(ref, targetPath);
        if (resolved)
            *resolved = targetPath;
        if (fragment.isEmpty() || !targetPath.endsWith(u".htm"_s, Qt::CaseInsensitive))
            return {};
        QString error;
        targetText = readUtf8(targetPath, &error);
        if (!error.isEmpty())
            return error;
    }
    if (!fragment.isEmpty() && !hasId(targetText, fragment))
        return u"\"%1\": no element with id \"%2\" in %3"_s.arg(ref, fragment, targetPath);
    return {};
}

} // namespace

class TestDocuments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void document_data();
    void document();
    void stylesheets();
    void pictures();
};

void TestDocuments::initTestCase()
{
    QVERIFY2(QFileInfo(documentsDir()).isDir(), qPrintable(documentsDir()));
}

void TestDocuments::document_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("mustLinkTo");

    const QStringList order = courseOrder();
    QVERIFY(!order.isEmpty());
    const QString& contentsPage = order.constFirst();
    for (qsizetype i = 0; i < order.size(); ++i) {
        const QString& name = order.at(i);
        QStringList links;
        if (name == contentsPage) {
            links = order.mid(1); // the contents page lists every page
        } else {
            links << contentsPage << order.at(i - 1);
            if (i + 1 < order.size())
                links << order.at(i + 1);
        }
        links << nestedUnder(name); // the laboratory works page lists the works
        links.removeDuplicates();
        QTest::newRow(name.toUtf8().constData()) << name << links;
    }
}

void TestDocuments::document()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, mustLinkTo);

    const QString path = QDir(documentsDir()).filePath(fileName);
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(u"missing "_s + path));

    QString error;
    const QString html = readUtf8(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    static const QRegularExpression charset(u"<meta\\s[^>]*charset\\s*=\\s*[\"']?utf-8\\b"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(charset.match(html).hasMatch(), "no <meta charset=\"utf-8\"> declaration");

    static const QRegularExpression script(u"<script\\b"_s, QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(!script.match(html).hasMatch(), "documents must not contain scripts");

    QStringList problems;
    QStringList linkedFiles;
    bool stylesheetLinked = false;
    const QStringList refs = attributeReferences(html) + cssReferences(html);
    for (const QString& ref : refs) {
        QString target;
        if (const QString fault = checkReference(path, html, ref, &target); !fault.isEmpty()) {
            problems << fault;
            continue;
        }
        if (!target.isEmpty()) {
            linkedFiles << QFileInfo(target).fileName();
            stylesheetLinked |= target.endsWith(u".css"_s, Qt::CaseInsensitive);
        }
    }
    if (!stylesheetLinked)
        problems << u"no stylesheet linked"_s;
    for (const QString& page : std::as_const(mustLinkTo)) {
        if (!linkedFiles.contains(page))
            problems << u"no link to %1"_s.arg(page);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestDocuments::stylesheets()
{
    const QDir dir(documentsDir());
    const QStringList sheets = dir.entryList({u"*.css"_s}, QDir::Files);
    QVERIFY2(!sheets.isEmpty(), "no stylesheet in the documents folder");

    QStringList problems;
    for (const QString& name : sheets) {
        const QString path = dir.filePath(name);
        QString error;
        const QString css = readUtf8(path, &error);
        if (!error.isEmpty()) {
            problems << error;
            continue;
        }
        for (const QString& ref : cssReferences(css)) {
            if (const QString fault = checkReference(path, css, ref); !fault.isEmpty())
                problems << name + u": "_s + fault;
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

// A malformed SVG shows as a broken image, so every picture must parse and
// must not reach outside the folder either.
void TestDocuments::pictures()
{
    const QDir dir(documentsDir());
    QStringList problems;
    const QStringList svgs = dir.entryList({u"*.svg"_s}, QDir::Files);
    for (const QString& name : svgs) {
        const QString path = dir.filePath(name);
        QString error;
        const QString svg = readUtf8(path, &error);
        if (!error.isEmpty()) {
            problems << error;
            continue;
        }
        QXmlStreamReader xml(svg);
        while (!xml.atEnd())
            xml.readNext();
        if (xml.hasError()) {
            problems << u"%1: line %2: %3"_s.arg(name).arg(xml.lineNumber()).arg(xml.errorString());
            continue;
        }
        for (const QString& ref : attributeReferences(svg) + cssReferences(svg)) {
            if (const QString fault = checkReference(path, svg, ref); !fault.isEmpty())
                problems << name + u": "_s + fault;
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestDocuments)
#include "tst_documents.moc"
