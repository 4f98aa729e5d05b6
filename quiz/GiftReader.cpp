/*
 * Reads a teacher's file of questions in the GIFT format into a QuestionBank, or into a list of
 * faults with their lines. Reader::read() decodes the bytes, cuts them into blocks at blank lines
 * and gives each to readBlock(), which sorts out the comments; readQuestion() then takes the text
 * before the braces and readChoices() the answers in them. Both work on positions in a Marked,
 * where escapes are already resolved, so an escaped sign is never taken for a mark. The faults,
 * the finished questions and the passages still waiting for a question are kept in the Reader
 * between blocks.
 */
#include "quiz/GiftReader.h"

#include "lectures/TextDecoding.h"

#include <QHash>
#include <QRegularExpression>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// ---- What a text is written in --------------------------------------------------------------

enum class TextFormat { Moodle, Html, Plain, Markdown };

// Replaces entities in one pass, so "&amp;lt;" becomes "&lt;" and stays so. A number too large for
// an unsigned int fails to convert and becomes U+FFFD, like a reference to no character.
QString decodeEntities(const QString& text)
{
    static const QRegularExpression entity(u"&(#[xX][0-9a-fA-F]{1,8}|#[0-9]{1,10}|[a-zA-Z]{2,10});"_s);
    static const QHash<QString, char16_t> named = {
        {u"nbsp"_s, u' '},   {u"amp"_s, u'&'},    {u"lt"_s, u'<'},    {u"gt"_s, u'>'},    {u"quot"_s, u'"'},
        {u"apos"_s, u'\''},  {u"laquo"_s, u'«'},  {u"raquo"_s, u'»'}, {u"mdash"_s, u'—'}, {u"ndash"_s, u'–'},
        {u"hellip"_s, u'…'}, {u"copy"_s, u'©'},   {u"deg"_s, u'°'},   {u"times"_s, u'×'}, {u"minus"_s, u'−'},
        {u"plusmn"_s, u'±'}, {u"bdquo"_s, u'„'},  {u"ldquo"_s, u'“'}, {u"rdquo"_s, u'”'}, {u"lsquo"_s, u'‘'},
        {u"rsquo"_s, u'’'},  {u"middot"_s, u'·'}, {u"sup2"_s, u'²'},  {u"sup3"_s, u'³'},  {u"frac12"_s, u'½'},
        {u"frac14"_s, u'¼'}, {u"micro"_s, u'µ'},  {u"sect"_s, u'§'},  {u"le"_s, u'≤'},    {u"ge"_s, u'≥'},
        {u"ne"_s, u'≠'},     {u"asymp"_s, u'≈'},
    };
    QString decoded;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : entity.globalMatch(text)) {
        const QString name = match.captured(1);
        QString replacement;
        if (name.startsWith(u'#')) {
            const bool hex = name.size() > 1 && (name.at(1) == u'x' || name.at(1) == u'X');
            bool isNumber = false;
            char32_t code = name.mid(hex ? 2 : 1).toUInt(&isNumber, hex ? 16 : 10);
            if (!isNumber || code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
                code = 0xFFFD;
            replacement = QString::fromUcs4(&code, 1);
        } else if (const auto found = named.constFind(name); found != named.cend()) {
            replacement = QChar(*found);
        } else {
            // `done` is not moved here, so the unknown entity is copied with the text before the
            // next match or at the end.
            continue; // an entity this reader does not know stays as it is written
        }
        decoded += QStringView(text).mid(done, match.capturedStart() - done);
        decoded += replacement;
        done = match.capturedEnd();
    }
    decoded += QStringView(text).mid(done);
    return decoded;
}

// Lines with their spaces collapsed, empty ones left out; or all of it on one line.
QString collapse(const QString& text, bool keepLines)
{
    if (!keepLines)
        return text.simplified();
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            lines << simple;
    }
    return lines.join(u'\n');
}

// What a browser would show of HTML, as plain text. Nothing of it is ever run: scripts and styles
// are dropped, tags are taken out, entities decoded.
QString textOfHtml(QString html, bool keepLines)
{
    // In this pattern and the next, "$" lets a comment or a script that is never closed reach to
    // the end of the text, so its contents are not shown.
    static const QRegularExpression comment(u"<!--.*?(-->|$)"_s,
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression hidden(u"<(script|style|head|title)\\b[^>]*>.*?(</\\1\\s*>|$)"_s,
                                           QRegularExpression::DotMatchesEverythingOption |
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lineBreak(
        u"<br\\b[^>]*>|</?(?:p|div|li|ul|ol|tr|table|h[1-6]|blockquote|pre)\\b[^>]*>"_s,
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression inlineTag(
        u"</?(?:a|abbr|b|cite|code|dfn|em|font|i|q|s|small|span|strong|sub|sup|u|mark|nobr)\\b[^>]*>"_s,
        QRegularExpression::CaseInsensitiveOption);
    // A letter must follow the "<" or "</", so that "5 < 7" in a question keeps its sign.
    static const QRegularExpression anyTag(u"</?[a-zA-Z][^>]*>"_s);
    // A line end in HTML is only a space. It is replaced before the tags that break lines are
    // turned into line ends of their own, or the two could not be told apart.
    html.replace(u'\n', u' ');
    html.remove(comment).remove(hidden);
    html.replace(lineBreak, keepLines ? u"\n"_s : u" "_s);
    html.remove(inlineTag).replace(anyTag, u" "_s);
    // Entities are decoded after the tags are gone: "&lt;b&gt;" is meant to be read as "<b>" and
    // would otherwise be taken out as a tag.
    return collapse(decodeEntities(html), keepLines);
}

// Markdown as its reader sees it: emphasis, code marks, links and heading marks taken away.
QString textOfMarkdown(QString markdown, bool keepLines)
{
    static const QRegularExpression link(u"!?\\[([^\\]]*)\\]\\([^)]*\\)"_s);
    // The closing mark must equal the opening one, and the text between must neither begin nor end
    // with a space: "**свинья**" loses its marks, "2 * 3 * 4" keeps them.
    static const QRegularExpression emphasis(u"(\\*\\*|__|\\*|`)(\\S(?:.*?\\S)?)\\1"_s);
    static const QRegularExpression lineMark(u"^\\s*(?:#{1,6}\\s+|>\\s?|[-*+]\\s+)"_s,
                                             QRegularExpression::MultilineOption);
    markdown.replace(link, u"\\1"_s).replace(emphasis, u"\\2"_s).remove(lineMark);
    return collapse(markdown, keepLines);
}

// Text as written, each line without the spaces around it; on one line, or line by line.
QString asWritten(const QString& text, bool keepLines)
{
    // Unlike collapse(), this leaves the spaces inside a line alone; lines that are empty after
    // trimming are dropped either way.
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    return lines.join(keepLines ? u'\n' : u' ');
}

// The format a text names at its start, "[html]" and the like, and the length of that mark.
std::optional<std::pair<TextFormat, qsizetype>> formatMark(const QString& text)
{
    static const QHash<QString, TextFormat> formats = {{u"moodle"_s, TextFormat::Moodle},
                                                       {u"html"_s, TextFormat::Html},
                                                       {u"plain"_s, TextFormat::Plain},
                                                       {u"markdown"_s, TextFormat::Markdown}};
    if (!text.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = text.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    // The name is looked up exactly as written. Anything else in brackets, such as "[1]", is part
    // of the text and gives no mark.
    const auto found = formats.constFind(text.mid(1, close - 1));
    if (found == formats.cend())
        return std::nullopt;
    // The length counts both brackets: in "[html]" the closing one is at 5, and 6 is returned.
    return std::pair{*found, close + 1};
}

// Brings a text to what the student sees. `keepLines` is true for the question itself, which may
// have several lines, and false for answers and feedback, which become one line.
QString plainText(const QString& written, TextFormat format, bool keepLines)
{
    switch (format) {
    case TextFormat::Html:
        return textOfHtml(written, keepLines);
    case TextFormat::Moodle: {
        // Moodle's own format is HTML in which a line end is a line break. Text without markup is
        // shown as it is written, doubled spaces and all.
        static const QRegularExpression markup(u"</?[a-zA-Z][^>]*>|&#?[a-zA-Z0-9]+;"_s);
        if (!markup.match(written).hasMatch())
            return asWritten(written, keepLines);
        // With markup present, "a<b>b</b>" and "c" on two lines become "a<b>b</b><br>c", and so
        // come out as "ab" and "c" on separate lines, or as "ab c" on one.
        QString html = written;
        return textOfHtml(html.replace(u'\n', u"<br>"_s), keepLines);
    }
    case TextFormat::Markdown:
        return textOfMarkdown(written, keepLines);
    case TextFormat::Plain:
        break;
    }
    return asWritten(written, keepLines);
}

// ---- A question's text, its escapes taken out ------------------------------------------------

// The text of one question with every escape replaced by the character it stands for. Each
// character remembers its line and whether it was written escaped: only a character written as
// itself can mark anything.
class Marked
{
public:
    // Joins the numbered lines with line ends and resolves escapes from left to right. "\=5" gives
    // an escaped "=" and a "5"; in "\\=5" the two backslashes make one escaped backslash, and the
    // "=" after them is a mark again. A backslash before any other character stays in the text as
    // it is.
    explicit Marked(const QList<std::pair<int, QString>>& lines)
    {
        for (qsizetype index = 0; index < lines.size(); ++index) {
            const auto& [number, text] = lines.at(index);
            if (index > 0)
                add(u'\n', number, false);
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QChar c = text.at(i);
                if (c == u'\\' && i + 1 < text.size()) {
                    const QChar next = text.at(i + 1);
                    if (next == u'\\' || QStringView(u":#={}~").contains(next)) {
                        add(next, number, true);
                        ++i;
                        continue;
                    }
                    if (next == u'n') {
                        add(u'\n', number, true);
                        ++i;
                        continue;
                    }
                }
                add(c, number, false);
            }
        }
    }

    qsizetype size() const { return m_text.size(); }
    // A position past the end gives the last line, so a fault at the very end of a question still
    // has a line to name; without any text the answer is 0.
    int lineAt(qsizetype at) const
    {
        return m_lines.isEmpty() ? 0 : m_lines.at(std::clamp<qsizetype>(at, 0, m_lines.size() - 1));
    }
    // Whether the character there is `c` written as itself.
    bool marks(qsizetype at, QChar c) const
    {
        // Positions outside the text are allowed and give false, which lets callers ask about the
        // end of a range without a check of their own.
        return at >= 0 && at < size() && !m_escaped.at(at) && m_text.at(at) == c;
    }
    bool marks(qsizetype at, QStringView word) const
    {
        // Every character of the word must be unescaped: in "\::" the first colon is escaped, so
        // no title begins there.
        for (qsizetype i = 0; i < word.size(); ++i)
            if (!marks(at + i, word.at(i)))
                return false;
        return true;
    }
    // The first place in [from, to) where the whole word fits and marks, or -1. The word may not
    // reach past `to`.
    qsizetype find(QStringView word, qsizetype from, qsizetype to) const
    {
        for (qsizetype at = from; at + word.size() <= to; ++at)
            if (marks(at, word))
                return at;
        return -1;
    }
    qsizetype findLast(QStringView word, qsizetype from, qsizetype to) const
    {
        for (qsizetype at = to - word.size(); at >= from; --at)
            if (marks(at, word))
                return at;
        return -1;
    }
    // [from, to) without the whitespace around it.
    std::pair<qsizetype, qsizetype> trimmed(qsizetype from, qsizetype to) const
    {
        // An escaped line end is a character the teacher asked for, so it stops the trimming
        // although it is whitespace. An empty range comes back with both ends equal.
        while (from < to && !m_escaped.at(from) && m_text.at(from).isSpace())
            ++from;
        while (to > from && !m_escaped.at(to - 1) && m_text.at(to - 1).isSpace())
            --to;
        return {from, to};
    }
    QString text(qsizetype from, qsizetype to) const { return m_text.mid(from, to - from); }

private:
    // The three lists grow here together, one entry to a character, and so keep the same length;
    // every lookup by position rests on that.
    void add(QChar c, int line, bool escaped)
    {
        m_text += c;
        m_lines << line;
        m_escaped << escaped;
    }

    // The text after the escapes are resolved: its positions are not those of the file, and
    // m_lines leads back to the file's lines.
    QString m_text;
    QList<int> m_lines;
    QList<bool> m_escaped;
};

// ---- Faults -----------------------------------------------------------------------------------

QString quoted(const QString& text, qsizetype longest = 60)
{
    // The cut text stays within `longest` with its ellipsis: at 60, a text of 61 characters keeps
    // at most 59 and gets "…".
    QString shown = text.simplified();
    if (shown.size() > longest)
        shown = shown.left(longest - 1).trimmed() + u'…';
    return u"«"_s + shown + u"»"_s;
}

const QString OnlyChoice =
    u" Программа задаёт только вопросы с выбором одного ответа из нескольких: правильный ответ "
    u"отмечается знаком «=», неверные — знаком «~»."_s;

// ---- The reader -------------------------------------------------------------------------------

class Reader
{
public:
    // To be called once on a new Reader: it fills the members below, moves the questions out at
    // the end and clears nothing.
    GiftReading read(const QByteArray& bytes);

private:
    using Lines = QList<std::pair<int, QString>>;

    void readBlock(const Lines& block);
    void readQuestion(const Marked& text, QList<Passage> passages);
    std::optional<Question> readChoices(const Marked& text, qsizetype from, qsizetype to, TextFormat format,
                                        int questionLine);
    // Once the list is full, a fault is not stored but only remembered by the flag, which read()
    // turns into a closing remark.
    void fault(int line, const QString& text)
    {
        if (m_reading.faults.size() < GiftLimits::MaxFaults)
            m_reading.faults.append({line, text});
        else
            m_tooManyFaults = true;
    }
    static std::optional<Passage> passageOf(const QString& comment);

    GiftReading m_reading;
    QList<Question> m_questions;
    // Passages named since the last question, with the lines that name them.
    QList<std::pair<int, Passage>> m_pendingPassages;
    bool m_tooManyFaults = false;
};

// Reads a comment line that names a passage. An ordinary comment gives nothing, and so does a
// place that fails the patterns below; neither is recorded as a fault.
std::optional<Passage> Reader::passageOf(const QString& comment)
{
    // "// Где об этом сказано: Лекция2.htm#pig-centre": a document of the course folder itself,
    // and the id of an element in it.
    QString place = comment.mid(2).trimmed();
    if (!place.startsWith(QStringView(PassageLinePrefix), Qt::CaseInsensitive))
        return std::nullopt;
    place = place.mid(QStringView(PassageLinePrefix).size()).trimmed();
    // Without a "#" the whole document is meant and the anchor stays empty. With several, the last
    // one parts the name from the id.
    const qsizetype hash = place.lastIndexOf(u'#');
    Passage passage{.place = {.document = (hash < 0 ? place : place.left(hash)).trimmed(),
                              .anchor = hash < 0 ? QString() : place.mid(hash + 1).trimmed()},
                    .heading = {}};
    // No slash or backslash anywhere and no dot at the start: "../Лекция2.htm" and
    // "папка/Лекция2.htm" are refused, so the name cannot lead to another folder. The ending must
    // be .htm or .html.
    static const QRegularExpression documentName(u"^[^/\\\\.][^/\\\\]*\\.html?$"_s,
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression idName(u"^[^\\s\"'<>&]*$"_s);
    if (!documentName.match(passage.place.document).hasMatch() ||
        !idName.match(passage.place.anchor).hasMatch())
        return std::nullopt;
    return passage;
}

GiftReading Reader::read(const QByteArray& bytes)
{
    if (bytes.size() > GiftLimits::MaxBytes) {
        fault(0, u"файл слишком велик: %1 КБ, а программа читает тесты до %2 КБ."_s.arg(bytes.size() / 1024)
                     .arg(GiftLimits::MaxBytes / 1024));
        return m_reading;
    }
    const DecodedText decoded = decodeHandWrittenText(bytes);
    if (!decoded.refusal.isEmpty()) {
        fault(0, decoded.refusal);
        return m_reading;
    }
    QString text = decoded.text;
    // The pairs must go first: replacing "\r" alone would make two line ends of each "\r\n", put a
    // blank line after every line and so part each question into pieces.
    text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');

    // Questions are parted by lines with nothing but spaces on them.
    Lines block;
    const QStringList lines = text.split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        // With the spaces gone, an indented "//" is still a comment, and a line of spaces still
        // parts questions.
        const QString line = lines.at(index).trimmed();
        if (line.isEmpty()) {
            // Several blank lines in a row give empty blocks, which readBlock() passes over.
            readBlock(block);
            block.clear();
            // A file of more questions than a test holds is refused without reading the rest.
            if (m_questions.size() > GiftLimits::MaxQuestions)
                break;
        } else {
            block.append({static_cast<int>(index) + 1, line});
        }
    }
    // The last question need not be followed by a blank line. It may also be the one that takes
    // the count past the limit, which is why the count is looked at again below.
    if (m_questions.size() <= GiftLimits::MaxQuestions)
        readBlock(block);

    if (m_tooManyFaults)
        m_reading.faults.append({0, u"и другие ошибки: исправьте названные и проверьте файл снова."_s});
    if (m_reading.faults.isEmpty() && m_questions.isEmpty())
        fault(0, u"в файле нет ни одного вопроса."_s);
    // The single argument fills both places marked %1.
    if (m_questions.size() > GiftLimits::MaxQuestions)
        fault(0, u"в файле больше %1 вопросов, а в одном тесте их может быть не больше %1."_s.arg(
                     GiftLimits::MaxQuestions));
    // One fault anywhere withholds the whole bank, so a test is never built from just the
    // questions that could be read.
    if (m_reading.faults.isEmpty())
        m_reading.bank = QuestionBank(std::move(m_questions));
    return m_reading;
}

void Reader::readBlock(const Lines& block)
{
    // Comment lines are no part of the question. A passage line ties the next question that
    // starts after it.
    Lines text;
    for (const auto& [number, line] : block) {
        if (line.startsWith(u"//"_s)) {
            if (const std::optional<Passage> passage = passageOf(line))
                m_pendingPassages.append({number, *passage});
        } else {
            text.append({number, line});
        }
    }
    // A block of comments alone leaves the waiting passages untouched, so a passage may be named
    // above a blank line and still reach the question below it.
    if (text.isEmpty())
        return;

    const int firstLine = text.constFirst().first;
    QList<Passage> passages;
    QList<std::pair<int, Passage>> later;
    for (const auto& pending : std::as_const(m_pendingPassages)) {
        if (pending.first < firstLine)
            passages << pending.second;
        else
            later << pending;
    }
    // The passages taken are gone before the question is read: if it turns out faulty, they do not
    // pass to the next one.
    m_pendingPassages = later;
    readQuestion(Marked(text), passages);
}

// Works through a block from left to right: title, format mark, question text, braces, answers.
// `from` and `to` bound what is still unread, and the first fault found here ends the question.
void Reader::readQuestion(const Marked& text, QList<Passage> passages)
{
    auto [from, to] = text.trimmed(0, text.size());
    const int line = text.lineAt(from);
    // A block that begins with a category is passed over whole, and that is no fault.
    if (text.marks(from, u"$CATEGORY:"))
        return;

    // The title is checked for its closing "::" and then left out: in "::Свиньи:: Где?{…}" the
    // range goes on from "Где?".
    if (text.marks(from, u"::")) {
        const qsizetype titleEnd = text.find(u"::", from + 2, to);
        if (titleEnd < 0) {
            fault(line, u"название вопроса не закрыто: после «::» нет второго «::»."_s);
            return;
        }
        std::tie(from, to) = text.trimmed(titleEnd + 2, to);
    }

    TextFormat format = TextFormat::Moodle;
    // The length of the mark can be added to `from` because both count characters of the text
    // after its escapes.
    if (const auto mark = formatMark(text.text(from, to))) {
        format = mark->first;
        std::tie(from, to) = text.trimmed(from + mark->second, to);
    }

    // Only unescaped braces are found. The checks that follow leave one opening brace before the
    // first closing one; braces after that are reported as text behind the answers.
    const qsizetype open = text.find(u"{", from, to);
    const qsizetype close = text.find(u"}", from, to);
    if (open < 0 && close < 0) {
        fault(line, u"у вопроса %1 нет ответов в фигурных скобках { }: это описание, а не вопрос.%2"_s.arg(
                        quoted(text.text(from, to)), OnlyChoice));
        return;
    }
    if (open < 0) {
        fault(text.lineAt(close), u"закрывающая скобка «}» без открывающей «{». Если это знак в тексте, "
                                  u"напишите его как «\\}»."_s);
        return;
    }
    if (close < 0) {
        fault(text.lineAt(open), u"фигурная скобка «{» не закрыта: нет «}» до конца вопроса (вопросы "
                                 u"разделяются пустой строкой)."_s);
        return;
    }
    if (close < open) {
        fault(text.lineAt(close),
              u"скобка «}» стоит раньше «{». Если это знак в тексте, напишите его как «\\}»."_s);
        return;
    }
    // The search ends at the closing brace, since a later "{" is the business of the next check.
    if (const qsizetype second = text.find(u"{", open + 1, close); second >= 0) {
        fault(text.lineAt(second),
              u"внутри ответов ещё одна скобка «{». Если это знак в тексте, напишите его "
              u"как «\\{»."_s);
        return;
    }
    const auto [afterFrom, afterTo] = text.trimmed(close + 1, to);
    if (afterFrom < afterTo) {
        fault(text.lineAt(afterFrom),
              u"после ответов идёт текст %1: это вопрос с пропущенным словом в середине фразы.%2 Поставьте "
              u"ответы в конец вопроса."_s.arg(quoted(text.text(afterFrom, afterTo)), OnlyChoice));
        return;
    }

    // The question's text keeps its lines, so a list inside it stays a list on the screen.
    const auto [questionFrom, questionTo] = text.trimmed(from, open);
    const QString question = plainText(text.text(questionFrom, questionTo), format, true);
    if (question.isEmpty()) {
        fault(line, u"у вопроса нет текста: перед «{» ничего не написано."_s);
        return;
    }
    if (question.size() > GiftLimits::MaxQuestionLength) {
        fault(line, u"вопрос %1 длиннее %2 знаков: на экране теста он не поместится. Сократите его."_s.arg(
                        quoted(question), QString::number(GiftLimits::MaxQuestionLength)));
        return;
    }

    // readChoices() has already recorded its faults when it returns nothing, so none is added
    // here.
    std::optional<Question> read = readChoices(text, open + 1, close, format, line);
    if (!read)
        return;
    read->text = question;
    read->passages = std::move(passages);
    read->line = line;
    m_questions << *read;
}

std::optional<Question> Reader::readChoices(const Marked& text, qsizetype from, qsizetype to,
                                            TextFormat format, int questionLine)
{
    std::tie(from, to) = text.trimmed(from, to);
    // Taken before the general feedback is cut off, so faults about the answers as a whole name
    // the line where they start; empty braces fall back on the question's own line.
    const int line = from < to ? text.lineAt(from) : questionLine;

    Question question;
    // The general feedback runs from the last "####" to the closing brace. It is cut off before
    // the answers are looked at, as its "#", "=" and "~" would otherwise be read as theirs.
    if (const qsizetype general = text.findLast(u"####", from, to); general >= 0) {
        const auto [feedbackFrom, feedbackTo] = text.trimmed(general + 4, to);
        question.generalFeedback = plainText(text.text(feedbackFrom, feedbackTo), format, false);
        std::tie(from, to) = text.trimmed(from, general);
    }

    // Moodle's own rule for what kind of question the braces hold.
    if (from == to) {
        fault(line, u"в скобках { } нет ответов: это вопрос-эссе.%1"_s.arg(OnlyChoice));
        return std::nullopt;
    }
    // Asked before the signs are searched for, because a numeric answer may hold "=" as well and
    // would be taken for another kind.
    if (text.marks(from, u'#')) {
        fault(line, u"ответ начинается с «#»: это числовой вопрос.%1"_s.arg(OnlyChoice));
        return std::nullopt;
    }
    // Without a "~" the question is of some other kind. The cases go from the most particular,
    // matching and true or false, to the short answer that is left over.
    if (text.find(u"~", from, to) < 0) {
        if (text.find(u"=", from, to) >= 0 && text.find(u"->", from, to) >= 0) {
            fault(line, u"ответы со знаком «->» — это вопрос на сопоставление.%1"_s.arg(OnlyChoice));
            return std::nullopt;
        }
        const qsizetype hash = text.find(u"#", from, to);
        // What follows a "#" is feedback, so "{T#Верно}" is judged by its "T" alone. The words
        // count in capitals only.
        const auto [truthFrom, truthTo] = text.trimmed(from, hash < 0 ? to : hash);
        static const QStringList truth{u"T"_s, u"TRUE"_s, u"F"_s, u"FALSE"_s};
        if (truth.contains(text.text(truthFrom, truthTo))) {
            fault(line, u"это вопрос «верно/неверно».%1"_s.arg(OnlyChoice));
            return std::nullopt;
        }
        fault(line,
              u"в ответах нет ни одного неверного, отмеченного знаком «~»: это вопрос с кратким ответом, "
              u"который студент вписывает сам.%1"_s.arg(OnlyChoice));
        return std::nullopt;
    }
    if (text.find(u"=", from, to) < 0) {
        fault(line, u"среди ответов нет правильного: отметьте его знаком «=» (другие верные ответы, если они "
                    u"есть, — знаком «~%100%»)."_s);
        return std::nullopt;
    }

    // Every answer starts at its mark; text before the first mark belongs to none.
    QList<qsizetype> marks;
    // Every unescaped "=" or "~" opens an answer, so one that belongs to an answer's text has to
    // be written "\=" or "\~". The checks above have found at least one of each, so the list is
    // not empty.
    for (qsizetype at = from; at < to; ++at)
        if (text.marks(at, u'~') || text.marks(at, u'='))
            marks << at;
    if (const auto [leadFrom, leadTo] = text.trimmed(from, marks.constFirst()); leadFrom < leadTo) {
        fault(text.lineAt(leadFrom), u"текст %1 стоит перед первым ответом: каждый ответ начинается со знака "
                                     u"«=» или «~»."_s.arg(quoted(text.text(leadFrom, leadTo))));
        return std::nullopt;
    }

    // A faulty answer clears this and the loop goes on, so that one reading reports the faults of
    // all the answers; the question itself is then given up after the loop.
    bool sound = true;
    int keyed = -1;
    QList<int> alsoRight;
    // One or two digits, then a point and more digits if any: "%100%" matches as "10" followed by
    // "0", and "%33.333%" matches too, to be refused by its value. A "%" that opens no such weight
    // stays in the answer's text.
    static const QRegularExpression weightMark(u"^%(-*)([0-9]{1,2}\\.?[0-9]*)%"_s);
    for (qsizetype index = 0; index < marks.size(); ++index) {
        const qsizetype mark = marks.at(index);
        const int answerLine = text.lineAt(mark);
        // An answer runs from just after its mark to the next mark, or to the end of the answers
        // for the last one.
        auto [answerFrom, answerTo] =
            text.trimmed(mark + 1, index + 1 < marks.size() ? marks.at(index + 1) : to);
        const int position = static_cast<int>(question.answers.size());
        bool right = text.marks(mark, u'=');
        // A weight is looked for only after "~"; an answer marked "=" is right without one, and a
        // "%100%" there stays part of its text.
        if (!right) {
            const QRegularExpressionMatch weight = weightMark.match(text.text(answerFrom, answerTo));
            if (weight.hasMatch()) {
                const double value = weight.captured(2).toDouble();
                // Accepted are 0, with or without a minus, and 100 without one. "%50%" and
                // "%-100%" are refused.
                if ((value != 0 && !weight.captured(1).isEmpty()) || (value != 0 && value != 100)) {
                    fault(answerLine,
                          u"у ответа вес %1: программа принимает только 0 % (неверный ответ) и "
                          u"100 % (верный). Частично верных ответов у вопроса с выбором одного ответа "
                          u"нет."_s.arg(weight.captured(0)));
                    sound = false;
                    continue;
                }
                right = value == 100;
                std::tie(answerFrom, answerTo) =
                    text.trimmed(answerFrom + weight.capturedLength(0), answerTo);
            }
        }

        QString feedback;
        // The first unescaped "#" parts the answer from its feedback, which is read in the
        // question's format even if the answer names a format of its own.
        if (const qsizetype hash = text.find(u"#", answerFrom, answerTo); hash >= 0) {
            const auto [feedbackFrom, feedbackTo] = text.trimmed(hash + 1, answerTo);
            feedback = plainText(text.text(feedbackFrom, feedbackTo), format, false);
            std::tie(answerFrom, answerTo) = text.trimmed(answerFrom, hash);
        }
        QString written = text.text(answerFrom, answerTo);
        TextFormat answerFormat = format;
        // A mark on the answer overrules the question's format for this answer alone.
        if (const auto mark = formatMark(written)) {
            answerFormat = mark->first;
            written = written.mid(mark->second);
        }
        const QString answer = plainText(written, answerFormat, false);
        if (answer.isEmpty()) {
            fault(answerLine, u"пустой ответ: после знака «%1» нет текста."_s.arg(text.text(mark, mark + 1)));
            sound = false;
            continue;
        }
        if (answer.size() > GiftLimits::MaxAnswerLength) {
            fault(answerLine,
                  u"ответ %1 длиннее %2 знаков: на экране теста он не поместится. Сократите его."_s.arg(
                      quoted(answer), QString::number(GiftLimits::MaxAnswerLength)));
            sound = false;
            continue;
        }
        if (feedback.size() > GiftLimits::MaxFeedbackLength) {
            fault(answerLine, u"пояснение к ответу длиннее %1 знаков. Сократите его."_s.arg(
                                  GiftLimits::MaxFeedbackLength));
            sound = false;
            continue;
        }
        // The first answer marked "=" becomes the key, and every other right one, by "=" or by
        // "~%100%", goes into the second list. In "{~%100%A =B ~C =D}" the key is 1 and the others
        // are 0 and 3, so `right` becomes 1, 0, 3.
        if (right && text.marks(mark, u'=') && keyed < 0)
            keyed = position;
        else if (right)
            alsoRight << position;
        // Both lists grow together, with an empty feedback where none was written, so an index
        // means the same answer in each.
        question.answers << answer;
        question.feedback << feedback;
    }
    if (!sound)
        return std::nullopt;
    if (question.generalFeedback.size() > GiftLimits::MaxFeedbackLength) {
        fault(line, u"общее пояснение к вопросу длиннее %1 знаков. Сократите его."_s.arg(
                        GiftLimits::MaxFeedbackLength));
        return std::nullopt;
    }
    // Counted only when every answer was sound, so the number is the one the teacher wrote.
    const auto count = question.answers.size();
    if (count < QuestionBank::MinAnswers || count > QuestionBank::MaxAnswers) {
        const QString answers = count == 1  ? u"только один ответ"_s
                                : count < 5 ? u"%1 ответа"_s.arg(count)
                                            : u"%1 ответов"_s.arg(count);
        fault(line, u"у вопроса %1, а программа показывает от %2 до %3 ответов."_s.arg(
                        answers, QString::number(QuestionBank::MinAnswers),
                        QString::number(QuestionBank::MaxAnswers)));
        return std::nullopt;
    }
    // The key comes first. It cannot be -1 here: the answers hold at least one "=", and a faulty
    // one would have ended the question above.
    question.right << keyed << alsoRight;
    return question;
}

} // namespace

GiftReading readGift(const QByteArray& bytes)
{
    // A new Reader for each call, so no faults, questions or passages carry over from another
    // file.
    return Reader().read(bytes);
}
