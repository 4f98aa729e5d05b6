#!/usr/bin/python3
"""Reads the running program over AT-SPI as a screen reader does, and checks what it hears.

Like a reader a student starts at login, it listens before the program starts and runs inside the
accessibility event loop, so that what it knows of an object comes from its cache, kept up to date
by the program's events only: a control counts as on view when it is both showing and visible, as
Orca requires. It finds the program on the accessibility bus, opens «Лекция №1», reads the
document's title and hears that it loaded, then takes each of the three quizzes to its end: for
every question it reads the question with where the student is in the quiz (the name of the answer
group, «Вопрос 3 из 5. …», the count also on view) and the four answers, chooses
the right one, presses «Далее», closes the message boxes, and checks that the new question reached
the bus (the name changed, and the focus came to an answer inside it). At the end of each quiz it
reads the score and hears it announced. Exit status 0 when everything was heard as expected.

Run with Debian's /usr/bin/python3, which has python3-pyatspi.
"""
import argparse
import json
import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import pyatspi  # noqa: E402
from listening import (Failure, children, descendants, find_program, in_event_loop, log, name,  # noqa: E402
                       role, safe, showing, wait_for)

class Listener:
    """What a screen reader does with the events it hears: it looks at their objects."""

    def __init__(self):
        self.renamed = []
        self.announced = []
        pyatspi.Registry.registerEventListener(self.on_renamed, "object:property-change:accessible-name")
        pyatspi.Registry.registerEventListener(self.on_showing, "object:state-changed:showing")

    def on_renamed(self, event):
        safe(event.source.getState)
        self.renamed.append((role(event.source), name(event.source)))

    def on_showing(self, event):
        safe(event.source.getState)
        if event.detail1 and role(event.source) == "notification":
            self.announced.append(name(event.source))


class Program:
    def __init__(self, app, listener):
        self.app = app
        self.listener = listener

    @property
    def renamed(self):
        return self.listener.renamed

    def window(self, title):
        """The window on view with that title."""
        def find():
            for window in children(self.app):
                if name(window) == title and showing(window):
                    return window
            return None
        return wait_for(f"the window «{title}»", find)

    def find(self, within, wanted_role, wanted_name=None, what=None):
        def look():
            for node in descendants(within):
                if role(node) == wanted_role and (wanted_name is None or name(node) == wanted_name) \
                        and showing(node):
                    return node
            return None
        return wait_for(what or f"{wanted_role} «{wanted_name}»", look)

    def press(self, window, button):
        node = self.find(window, "push button", button)
        action = node.queryAction()
        for i in range(action.nActions):
            if action.getName(i).lower() in ("press", "click"):
                action.doAction(i)
                return
        raise Failure(f"«{button}» cannot be pressed")

    def click(self, node):
        """A real mouse click in the middle of what the node occupies on the screen."""
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                        "click", "1"], check=True)

    def close_box(self, text):
        """The message box saying that text, closed with its only button."""
        def find():
            for window in children(self.app):
                if not showing(window):
                    continue
                for node in descendants(window, 6):
                    if role(node) == "label" and name(node) == text:
                        return window
            return None
        box = wait_for(f"the message «{text}»", find)
        self.press(box, "OK")
        wait_for(f"the message «{text}» gone", lambda: not showing(box) or None, 10)


def take_quiz(program, window_title, bank, start, leave):
    """From the quiz menu through one quiz; start and leave say how to get there and back."""
    start()
    window = program.window(window_title)
    for index, row in enumerate(bank):
        progress = f"Вопрос {index + 1} из {len(bank)}"
        group = program.find(window, "panel", f"{progress}. {row['question']}",
                             f"question {index + 1}: {progress}. {row['question']}")
        program.find(window, "label", progress)
        answers = [name(n) for n in descendants(group, 3) if role(n) == "radio button"]
        if answers != row["answers"]:
            raise Failure(f"question {index + 1}: answers {answers}, expected {row['answers']}")
        radio = [n for n in descendants(group, 3) if role(n) == "radio button"][row["right"]]
        action = radio.queryAction()
        action.doAction(0)
        wait_for("the answer chosen", lambda: radio.getState().contains(pyatspi.STATE_CHECKED) or None, 10)
        program.renamed.clear()
        program.click(program.find(window, "push button", "Далее"))
        program.close_box("Вы ответили правильно")
        if index + 1 < len(bank):
            following = f"Вопрос {index + 2} из {len(bank)}. {bank[index + 1]['question']}"
            # The change reached the bus, and the focus came to an answer of the new question.
            wait_for(f"the question's new name «{following}» announced",
                     lambda: any(r == "panel" and n == following for r, n in program.renamed) or None, 10)
            focused = wait_for("the focus on an answer", lambda: next(
                (n for n in descendants(window) if role(n) == "radio button" and
                 n.getState().contains(pyatspi.STATE_FOCUSED)), None), 10)
            if name(focused.parent) != following:
                raise Failure(f"the focus is in «{name(focused.parent)}», not in «{following}»")
    program.close_box("Вы ответили на все вопросы")
    program.close_box("Ваша оценка: 5")
    program.find(window, "label", "Результат: 100%", "the score «Результат: 100%»")
    if any(role(n) == "label" and name(n).startswith("Вопрос ") and showing(n) for n in descendants(window)):
        raise Failure("«Вопрос N из M» still on view beside the score")
    wait_for("the score announced", lambda: "Результат: 100%" in program.listener.announced or None, 10)
    log(f"{window_title}: {len(bank)} questions and their answers read, score 100% heard")
    leave(window)


def main():
    return in_event_loop(read)


def read():
    parser = argparse.ArgumentParser()
    parser.add_argument("--banks", required=True)
    parser.add_argument("--app", default="Зоотехния")
    args = parser.parse_args()
    banks = json.load(open(args.banks, encoding="utf-8"))

    def watchdog(signum, frame):
        log("FAIL: no verdict after 540 s")
        os._exit(3)
    signal.signal(signal.SIGALRM, watchdog)
    signal.alarm(540)
    pyatspi.Atspi.set_timeout(30000, 60000)

    listener = Listener()
    log("listening")
    app = find_program(args.app)
    program = Program(app, listener)
    try:
        welcome = program.window("Добро пожаловать !")
        for caption in ("О Программе ", "Начать Занятие", "Выход"):
            program.find(welcome, "push button", caption)
        program.press(welcome, "Начать Занятие")

        lectures = program.window("Лекции, Лабораторные")
        program.click(wait_for("the tree's «Лекция №1»", lambda: next(
            (n for n in descendants(lectures) if name(n) == "Лекция №1" and showing(n)), None)))
        # The engine does not tell when a page's title changes; a reader asks anew, as Orca does
        # for web content.
        def titled_document():
            for node in descendants(lectures):
                if role(node) == "document web":
                    safe(node.clearCache)
                    if name(node) == "Лекция 1. Предмет и задачи зоотехнии" and showing(node):
                        return node
            return None
        document = wait_for("the document «Лекция 1. Предмет и задачи зоотехнии»", titled_document)
        log(f"lecture: {role(document)} «{name(document)}»")
        heard = "Открыт документ «Лекция 1. Предмет и задачи зоотехнии»"
        wait_for("the loaded document announced", lambda: heard in listener.announced or None, 10)
        program.press(lectures, "Тестовые занятие")

        menu_title = "Тестовые Занятие"

        def from_menu(button):
            return lambda: program.press(program.window(menu_title), button)

        def back_through_lectures(window):
            program.press(window, "Вернуться")
            program.press(program.window("Лекции, Лабораторные"), "Тестовые занятие")

        def back_through_welcome(window):
            program.press(window, "Вернуться")
            program.press(program.window("Добро пожаловать !"), "Начать Занятие")
            program.press(program.window("Лекции, Лабораторные"), "Тестовые занятие")

        take_quiz(program, "Тест", banks["lecture1"], from_menu("Тестовые задания по лекции 1"),
                  back_through_lectures)
        take_quiz(program, "Тест", banks["lecture3"], from_menu("Тестовые задания по лекции 3"),
                  back_through_welcome)
        take_quiz(program, "Тест", banks["final"], from_menu("Итоговый тест"),
                  lambda window: program.press(window, "Закончить тестирование"))
    except Failure as failure:
        log(f"FAIL: {failure}")
        for window in children(app):
            if showing(window):
                log(f"on view: {role(window)} «{name(window)}»")
                for node in list(descendants(window, 8))[:80]:
                    log(f"    {role(node)} «{name(node)}»")
        return 1

    log("PASS: every quiz question, answer and score, and the lecture's title, were heard")
    return 0


if __name__ == "__main__":
    sys.exit(main())
