#pragma once

// The program's screens. The navigator holds them by these ids, and the navigation table leads
// from one to another by them, never by a screen's class.
enum class ScreenId { Welcome, About, Lectures, QuizMenu, FinalQuiz, Lecture1Quiz, Lecture3Quiz };
