#pragma once

#include <QByteArray>
#include <QString>

// How a text file written by hand was saved: the bytes of a document or a question file a
// teacher made in Notepad or Word, on Windows or on Linux.
struct DecodedText
{
    enum class Encoding { Utf8, Utf8WithBom, Windows1251, Refused };
    Encoding encoding = Encoding::Refused;
    QString text;
    // Why the bytes are no text this program reads, in Russian; empty when they are.
    QString refusal;
};

// UTF-8, with or without its byte order mark, or, where the bytes are not UTF-8, Windows-1251: what
// Notepad on a Russian Windows saves as "ANSI". UTF-16 and UTF-32 (Notepad's "Unicode") and bytes
// that are no text at all (a Word document, an archive, a picture) are refused.
DecodedText decodeHandWrittenText(const QByteArray& bytes);

// The Windows-1251 text of bytes; a byte the code page leaves undefined (0x98) becomes U+FFFD.
QString fromWindows1251(QByteArrayView bytes);
