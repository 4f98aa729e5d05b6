#pragma once

#include <QString>

// A place in the course: a document of the course folder, and the anchor in it where the place
// begins. The review's links, the practice's and the lectures screen speak of places so.
struct CoursePlace
{
    QString document; // the file's name in the course folder: "Лекция2.htm"
    QString anchor;   // the id of the element where the place begins; empty: the whole document

    friend bool operator==(const CoursePlace&, const CoursePlace&) = default;
};
