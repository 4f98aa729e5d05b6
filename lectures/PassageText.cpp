/*
 * Finds the element with a given id in a document's HTML and returns the text it covers together
 * with the heading it goes by. The markup is searched with patterns and tag counting, not parsed
 * into a tree: findPassage() fixes the start tag, finds the passage's end by walking over the tags
 * after it, and hands slices of the markup to visibleText(). Each way to fail returns a
 * PassageText with empty texts and the reason in `error`.
 */
#include "lectures/PassageText.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>

#include <optional>

using namespace Qt::StringLiterals;

// Comments go first, so that tags inside them leave no trace. Inline tags then vanish and the tags
// left become a space: "сви<b>нья</b><br>дикая" gives "свинья дикая".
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
    // The entities are decoded in one pass into a second string, so the outcome is not decoded
    // again: "&amp;lt;" ends as "&lt;", not as "<".
    for (const QRegularExpressionMatch& match : entity.globalMatch(text)) {
        decoded += QStringView(text).mid(done, match.capturedStart() - done);
        const QString name = match.captured(1);
        if (name.startsWith(u'#')) {
            const bool hex = name.startsWith(u"#x"_s, Qt::CaseInsensitive);
            bool isNumber = false;
            char32_t code = name.mid(hex ? 2 : 1).toUInt(&isNumber, hex ? 16 : 10);
            // A reference to no character (zero, a surrogate, beyond Unicode) shows as a browser
            // shows it.
            if (!isNumber || code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
                code = 0xFFFD;
            decoded += QString::fromUcs4(&code, 1);
        } else {
            // A name not in the table, or written in another case, stays as it stands in the
            // markup.
            decoded += named.value(name, match.captured(0));
        }
        done = match.capturedEnd();
    }
    decoded += QStringView(text).mid(done);
    // Catches soft hyphens written as the character itself or as a number such as "&#173;"; the
    // named ones were dropped by the table.
    decoded.remove(QChar(0x00AD));
    return decoded.simplified();
}

namespace {

// A heading or caption without the number the document puts before it.
QString withoutNumber(const QString& heading)
{
    // The number has to end in a full stop and a space: "1.2. Породы" loses its number, while "2.5
    // кг" stays whole.
    static const QRegularExpression number(u"^(?:Таблица\\s+)?\\d+(?:\\.\\d+)*\\.\\s+"_s);
    return QString(heading).remove(number);
}

// One tag of the markup: `start` is the offset of its "<", `end` the offset just past its ">", and
// `name` is in lower case.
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
    // The search starts at `from`, but the offsets found still count from the beginning of `html`,
    // so callers can slice the whole document with them.
    for (const QRegularExpressionMatch& match : tag.globalMatch(html, from))
        tags.append({match.capturedStart(), match.capturedEnd(), match.captured(2).toLower(),
                     !match.captured(1).isEmpty()});
    return tags;
}

// The end tag of the element whose start tag ends at `startEnd`.
std::optional<Tag> endTag(const QString& html, const QString& name, qsizetype startEnd)
{
    // The element itself is already open, hence 1. In "<div>a<div>b</div>c</div>", read from after
    // the first tag, the depth goes 2, 1, 0, and the last tag is the one returned.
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

// Gives 1 to 6 for a heading and 0 for any other element; the name must already be in lower case.
int headingLevel(const QString& name)
{
    static const QRegularExpression heading(u"^h([1-6])$"_s);
    const QRegularExpressionMatch match = heading.match(name);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

PassageText findPassage(const QString& html, const QString& id)
{
    const QString escaped = QRegularExpression::escape(id);
    // The id is escaped because it may hold characters with a meaning in patterns. The quote,
    // space or ">" required after it keeps "pig" from matching the id "pig-centre".
    const QRegularExpression anyMention(u"\\sid\\s*=\\s*[\"']?"_s + escaped + u"[\"'\\s>]"_s);
    int mentions = 0;
    for (const QRegularExpressionMatch& match : anyMention.globalMatch(html)) {
        Q_UNUSED(match);
        ++mentions;
    }
    if (mentions != 1)
        return {{}, {}, u"the id occurs %1 times, not once"_s.arg(mentions)};

    // A mention counted above may also stand in plain text; this pattern asks for it inside a
    // start tag, and captures that tag's name.
    const QRegularExpression startTag(u"<([a-zA-Z][a-zA-Z0-9]*)\\b[^>]*\\sid\\s*=\\s*[\"']?"_s + escaped +
                                      u"[\"'\\s>][^>]*>"_s);
    const QRegularExpressionMatch start = startTag.match(html);
    if (!start.hasMatch())
        return {{}, {}, u"the id is not an attribute of an element"_s};
    const QString name = start.captured(1).toLower();
    const qsizetype begin = start.capturedStart();
    // A document without "</main>" after the element has its main text run to the very end.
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
            // A passage that begins at an h2 runs on over any h3 and stops at the next h2 or h1.
            if (const int next = headingLevel(tag.name); next > 0 && next <= level && !tag.closing) {
                end = tag.start;
                break;
            }
        }
        passage.heading = withoutNumber(
            visibleText(QStringView(html).mid(start.capturedEnd(), headingEnd->start - start.capturedEnd())));
        // The slice begins at the heading's own start tag, so the text keeps the heading and its
        // number, which `heading` has lost.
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
    // For an element that is no table, this is the nearest table opened before it, which may have
    // closed long ago.
    qsizetype tableStart = name == u"table"_s ? begin : html.lastIndexOf(u"<table"_s, begin);
    if (tableStart >= 0) {
        const qsizetype tableOpenEnd = html.indexOf(u'>', tableStart) + 1;
        const std::optional<Tag> tableEnd = endTag(html, u"table"_s, tableOpenEnd);
        // The element is inside that table only if the table ends no earlier than the element
        // does; otherwise the headings below decide.
        if (tableEnd && tableEnd->end >= end) {
            const QRegularExpressionMatch match = caption.match(html, tableStart);
            // A caption found past the table's end belongs to a later table.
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
    // Each heading that ends before the element overwrites the one before it, so the nearest is
    // left when the loop stops.
    for (const QRegularExpressionMatch& match : heading.globalMatch(html)) {
        if (match.capturedEnd() > begin)
            break;
        passage.heading = withoutNumber(visibleText(match.captured(2)));
    }
    if (passage.heading.isEmpty())
        return {{}, {}, u"no heading before the element"_s};
    return passage;
}
