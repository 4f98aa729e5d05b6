#include "quiz/GiftWriter.h"

#include "quiz/GiftReader.h"

using namespace Qt::StringLiterals;

namespace {

// The characters that mean something in GIFT, written as themselves.
QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (QStringView(u"\\~=#{}:").contains(c))
            out += u'\\';
        out += c;
    }
    return out;
}

} // namespace

QByteArray writeGift(const QuestionBank& bank, const QString& testName)
{
    QStringList lines{
        u"// %1: вопросы, встроенные в программу «Зоотехния», в формате GIFT."_s.arg(testName),
        u"//"_s,
        u"// Чтобы программа задавала свои вопросы, скопируйте этот файл в папку «Тесты» рядом с"_s,
        u"// лекциями (Заготовки/Тесты), не меняя его названия, и исправьте его в Блокноте."_s,
        u"// Вопросы разделяются пустой строкой. Правильный ответ отмечен знаком «=», неверные — знаком «~»,"_s,
        u"// ещё один правильный ответ — «~%100%». У вопроса может быть от 2 до 6 ответов."_s,
        u"// Знаки ~ = # { } : в тексте пишутся с обратной косой чертой: \\= \\#."_s,
        u"// Строка «// %1 Лекция2.htm#pig-centre» перед вопросом ведёт из разбора ошибок"_s.arg(
            QStringView(PassageLinePrefix)),
        u"// к месту лекции, где об этом сказано. Этот же файл можно импортировать в Moodle (формат GIFT)."_s,
        QString(),
        u"$CATEGORY: Основы зоотехнии/%1"_s.arg(testName),
        QString(),
    };
    for (int row = 0; row < bank.count(); ++row) {
        const Question& question = bank.at(row);
        for (const Passage& passage : question.passages) {
            QString place = passage.place.document;
            if (!passage.place.anchor.isEmpty())
                place += u'#' + passage.place.anchor;
            lines << u"// %1 %2"_s.arg(QStringView(PassageLinePrefix), place);
        }
        lines << u"::%1, вопрос %2::%3{"_s.arg(escaped(testName))
                     .arg(row + 1)
                     .arg(escaped(question.text.trimmed()));
        for (int position = 0; position < question.answers.size(); ++position) {
            const QString answer = question.answers.at(position).trimmed();
            if (answer.isEmpty())
                continue;
            const QString mark = position == question.right.constFirst() ? u"="_s
                                 : question.right.contains(position)     ? u"~%100%"_s
                                                                         : u"~"_s;
            QString line = u"\t"_s + mark + escaped(answer);
            if (const QString feedback = question.feedback.value(position); !feedback.isEmpty())
                line += u" #"_s + escaped(feedback);
            lines << line;
        }
        if (!question.generalFeedback.isEmpty())
            lines << u"\t####"_s + escaped(question.generalFeedback);
        lines << u"}"_s << QString();
    }
    return "\xEF\xBB\xBF" + lines.join(u"\r\n"_s).toUtf8();
}
