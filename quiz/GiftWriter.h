#pragma once

#include "quiz/QuestionBank.h"

#include <QByteArray>
#include <QString>

// A bank as a GIFT file that a teacher opens in Notepad, edits and gives back to the program or
// imports into Moodle: UTF-8 with its byte order mark and Windows line ends, a few lines on how
// it is written, each question under its passage line, the right answer marked "=", the further
// right ones "~%100%". GIFT keeps neither the spaces around an answer nor a blank answer: they
// are left out.
QByteArray writeGift(const QuestionBank& bank, const QString& testName);
