/*
 * Turns the bytes of a text file into a QString, or into a refusal that tells the user what to do.
 * decodeHandWrittenText() tries the cases in a fixed order: a UTF-16 mark, control bytes, strict
 * UTF-8, and last Windows-1251, which almost any bytes would fit and which therefore must not come
 * sooner. Where a place can be named, the refusal gives its line, counted from 1.
 */
#include "lectures/TextDecoding.h"

#include <QStringDecoder>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The upper half of Windows-1251, 0x80 to 0xBF; from 0xC0 on, А to я follow in order.
constexpr std::array<char16_t, 64> Windows1251Upper = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

int lineOf(QByteArrayView bytes, qsizetype at)
{
    return static_cast<int>(bytes.first(at).count('\n')) + 1;
}

// The first byte that no text file holds: a control character other than a tab, a line end or a
// page break. Word documents, archives and pictures are full of them.
qsizetype firstControlByte(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // A plain char may be signed: 0xC0 would then be negative and pass for a control
        // character.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f')
            return i;
        if (byte == 0x7F)
            return i;
    }
    return -1;
}

} // namespace

QString fromWindows1251(QByteArrayView bytes)
{
    // The buffer starts uninitialized and is filled exactly, because each byte makes one QChar.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    // Bytes below 0x80 are ASCII and keep their value. The last branch is a plain shift: 0xFF
    // gives 0x0410 + 0x3F = 0x044F, the letter я.
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            *out++ = QChar(char16_t(byte));
        else if (byte < 0xC0)
            *out++ = QChar(Windows1251Upper[byte - 0x80]);
        else
            *out++ = QChar(char16_t(0x0410 + (byte - 0xC0)));
    }
    return text;
}

DecodedText decodeHandWrittenText(const QByteArray& bytes)
{
    DecodedText result;
    QByteArrayView body(bytes);
    // This has to come before the search for control bytes: UTF-16 holds zero bytes in its Latin
    // letters and line ends, and would be refused as no text at all. UTF-32 in little-endian order
    // begins with the same two bytes and is refused here too.
    if (body.startsWith("\xFF\xFE") || body.startsWith("\xFE\xFF")) {
        result.refusal = u"файл сохранён в кодировке UTF-16 (в Блокноте она называется «Юникод»). "
                         u"Сохраните его в кодировке UTF-8."_s;
        return result;
    }
    const bool hasBom = body.startsWith("\xEF\xBB\xBF");
    if (hasBom)
        body = body.sliced(3);
    if (const qsizetype at = firstControlByte(body); at >= 0) {
        result.refusal = u"это не текстовый файл: в строке %1 стоит управляющий знак. Сохраните вопросы как "
                         u"обычный текст, например в Блокноте."_s.arg(lineOf(body, at));
        return result;
    }

    // The whole text is given in one call, and Stateless makes a sequence cut off at its end an
    // error instead of a wait for more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(body);
    // Plain ASCII is valid in both encodings and is reported as UTF-8.
    if (!utf8.hasError()) {
        result.encoding = hasBom ? DecodedText::Encoding::Utf8WithBom : DecodedText::Encoding::Utf8;
        result.text = text;
        return result;
    }
    if (hasBom) {
        // The mark promises UTF-8: bytes that break it are a damaged file, not another code page.
        result.refusal = u"файл начинается с метки UTF-8, но часть его не в этой кодировке. Сохраните его "
                         u"заново в кодировке UTF-8."_s;
        return result;
    }
    text = fromWindows1251(body);
    // The index of a character in `text` also serves as an offset into `body`, since this code
    // page has one byte to a character.
    if (const qsizetype unknown = text.indexOf(QChar(0xFFFD)); unknown >= 0) {
        result.refusal =
            u"файл не в кодировке UTF-8 и не в кодировке Windows-1251 (в строке %1 стоит байт, "
            u"которого в ней нет). Сохраните его в кодировке UTF-8."_s.arg(lineOf(body, unknown));
        return result;
    }
    result.encoding = DecodedText::Encoding::Windows1251;
    result.text = text;
    return result;
}
