#pragma once

// The program's screens. A screen asks the application object for another one by its id, never
// by its class.
enum class ScreenId { Welcome, About, Lectures, QuizMenu, FinalQuiz, Lecture1Quiz, Lecture3Quiz };
