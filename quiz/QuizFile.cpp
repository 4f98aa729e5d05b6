/*
 * Chooses the questions of a test: the built-in bank when the course folder has no file for it,
 * otherwise the teacher's file or a message saying why it cannot be used. quizSource() reads the
 * file within a size limit, parses it, then has PassageFinder check each question's passages
 * against the course documents. A failed read or parse ends with a fault text and an empty bank,
 * while a passage that is not found is dropped and its question stays.
 */
#include "quiz/QuizFile.h"

#include "lectures/CourseFile.h"
#include "lectures/PassageText.h"
#include "lectures/TextDecoding.h"
#include "quiz/GiftReader.h"

#include <QFile>
#include <QHash>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The largest document a passage is looked for in; the course's are under 100 KB.
constexpr qint64 MaxDocumentBytes = 10LL * 1024 * 1024;
// A screen shows the first faults of a file; the teacher mends them and sees the next.
constexpr int FaultsShown = 5;

QString faultText(const QString& file, const QList<GiftFault>& faults)
{
    QString text = u"Тест не удалось прочитать из файла «%1»."_s.arg(file);
    for (qsizetype i = 0; i < faults.size() && i < FaultsShown; ++i) {
        const GiftFault& fault = faults.at(i);
        text += u'\n';
        text += fault.line > 0 ? u"Строка %1: %2"_s.arg(fault.line).arg(fault.text)
                               : fault.text.left(1).toUpper() + fault.text.mid(1);
    }
    if (faults.size() > FaultsShown)
        text += u"\nИ ещё ошибок: %1."_s.arg(faults.size() - FaultsShown);
    text += u"\n\nПока файл не исправлен, этот тест не проводится: сообщите об этом преподавателю. Лекции и "
            u"другие тесты работают как обычно."_s;
    return text;
}

// The texts start in lower case because faultText() raises the first letter. Read and Absent give
// an empty string; quizSource() handles both before it would ask for a refusal.
QString refusal(CourseFile::Status status)
{
    using Status = CourseFile::Status;
    switch (status) {
    case Status::Outside:
        return u"файл ведёт за пределы папки курса, и программа его не читает."_s;
    case Status::NotAFile:
        return u"это не файл, а папка или особый файл системы (канал, устройство)."_s;
    case Status::TooLarge:
        return u"файл слишком велик: программа читает тесты до %1 КБ."_s.arg(GiftLimits::MaxBytes / 1024);
    case Status::Unreadable:
        return u"файл не удаётся прочитать: нет прав на чтение, или это ссылка, которая никуда не ведёт."_s;
    case Status::Read:
    case Status::Absent:
        break;
    }
    return {};
}

// Finds each question's passages in the course documents; those that are not there are left out.
class PassageFinder
{
public:
    explicit PassageFinder(const QByteArray& folder) : m_folder(folder) {}

    std::optional<Passage> find(const Passage& passage)
    {
        const QString html = document(passage.place.document);
        if (html.isNull())
            return std::nullopt;
        // A passage without an anchor means the whole document, so it is enough that the document
        // could be read, and the passage keeps the heading it came with.
        if (passage.place.anchor.isEmpty())
            return passage;
        const PassageText found = findPassage(html, passage.place.anchor);
        if (!found.error.isEmpty())
            return std::nullopt;
        return Passage{passage.place, found.heading};
    }

private:
    QString document(const QString& name)
    {
        if (const auto cached = m_documents.constFind(name); cached != m_documents.cend())
            return *cached;
        // Stays null when the document cannot be read or decoded, which find() takes as no
        // document. The null is cached as well, so a missing document named by many questions is
        // tried once per finder.
        QString text;
        const CourseFile file = readCourseFile(m_folder, QFile::encodeName(name), MaxDocumentBytes);
        if (file.status == CourseFile::Status::Read) {
            const DecodedText decoded = decodeHandWrittenText(file.bytes);
            text = decoded.refusal.isEmpty() ? decoded.text : QString();
        }
        m_documents.insert(name, text);
        return text;
    }

    QByteArray m_folder;
    QHash<QString, QString> m_documents;
};

} // namespace

QuizSource quizSource(const QByteArray& courseFolder, const QString& fileName, const QuestionBank& builtIn)
{
    const QString relative = QString::fromUtf16(TeacherTestsFolder) + u'/' + fileName;
    const CourseFile file = readCourseFile(courseFolder, QFile::encodeName(relative), GiftLimits::MaxBytes);
    if (file.status == CourseFile::Status::Absent)
        return {builtIn, {}, {}};

    // The bank starts empty, so the early returns below hand back a fault with no questions to
    // ask.
    QuizSource source{{}, relative, {}};
    // Shows the folder's last component rather than its full path: "/srv/course" gives
    // "course/Тесты/…". Without a slash lastIndexOf() returns -1, and mid(0) keeps the whole name.
    const QString shownName =
        QFile::decodeName(courseFolder.mid(courseFolder.lastIndexOf('/') + 1)) + u'/' + relative;
    if (file.status != CourseFile::Status::Read) {
        source.fault = faultText(shownName, {{0, refusal(file.status)}});
        return source;
    }
    const GiftReading reading = readGift(file.bytes);
    if (!reading.isUsable()) {
        source.fault = faultText(shownName, reading.faults);
        return source;
    }

    QList<Question> questions;
    PassageFinder finder(courseFolder);
    for (int row = 0; row < reading.bank.count(); ++row) {
        Question question = reading.bank.at(row);
        QList<Passage> found;
        for (const Passage& passage : std::as_const(question.passages))
            if (const std::optional<Passage> place = finder.find(passage))
                found << *place;
        question.passages = found;
        questions << question;
    }
    // The bank is made without numbered answers, so a teacher's answer such as "Группа 2" keeps
    // its final digit in the review.
    source.bank = QuestionBank(questions);
    return source;
}
