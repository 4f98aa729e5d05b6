#!/usr/bin/python3
"""A walk through the program with the keyboard only, as a student who cannot use a mouse takes
it: welcome screen → lectures → «Лекция №1», a number found in it → quiz menu → the lecture-1 quiz
answered to its grade → back to the lectures. Every step is a key pressed on the X server (xdotool key); what the program
does is read over AT-SPI, as a screen reader hears it: the active window, the focus, the message
boxes and the announcements. Exit status 0 when every step did what it should.

    walk_by_keyboard.py --banks BANKS.json
"""
import argparse
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import pyatspi  # noqa: E402
from listening import (Failure, children, descendants, find_program, in_event_loop, log, name,  # noqa: E402
                       pump, role, safe, showing, wait_for)


class Heard:
    def __init__(self):
        self.focused = None
        self.announced = []
        pyatspi.Registry.registerEventListener(self.on_focus, "object:state-changed:focused")
        pyatspi.Registry.registerEventListener(self.on_showing, "object:state-changed:showing")
        # As a screen reader, it hears of new names; the program tells only those who listen.
        pyatspi.Registry.registerEventListener(lambda event: None, "object:property-change:accessible-name",
                                               "window:activate", "window:deactivate", "object:state-changed:active")

    def on_focus(self, event):
        if event.detail1:
            self.focused = event.source

    def on_showing(self, event):
        if event.detail1 and role(event.source) == "notification":
            self.announced.append(name(event.source))


def key(*keys):
    """Keys as the keyboard gives them; the walk has no other way in."""
    for k in keys:
        subprocess.run(["xdotool", "key", "--delay", "60", k], check=True)
        pump(0.15)


def main():
    return in_event_loop(walk)


def walk():
    parser = argparse.ArgumentParser()
    parser.add_argument("--banks", required=True)
    args = parser.parse_args()
    bank = json.load(open(args.banks, encoding="utf-8"))["lecture1"]
    pyatspi.Atspi.set_timeout(30000, 60000)
    heard = Heard()
    log("listening")
    app = find_program("Зоотехния")

    def active(title):
        def find():
            for window in children(app):
                states = safe(window.getState)
                if name(window) == title and states and states.contains(pyatspi.STATE_ACTIVE):
                    return window
            return None
        return wait_for(f"the active window «{title}»", find)

    def focus_on(wanted_role, wanted_name):
        wait_for(f"the focus on {wanted_role} «{wanted_name}»",
                 lambda: heard.focused is not None and role(heard.focused) == wanted_role
                 and name(heard.focused).strip() == wanted_name.strip() or None, 15)

    def message(text):
        """The message box saying that text, closed with Enter."""
        def find():
            for window in children(app):
                if showing(window) and any(role(n) == "label" and name(n) == text for n in descendants(window, 6)):
                    return window
            return None
        box = wait_for(f"the message «{text}»", find)
        key("Return")
        wait_for(f"the message «{text}» gone", lambda: not showing(box) or None, 10)

    try:
        active("Добро пожаловать !")
        key("Tab")
        focus_on("push button", "Начать Занятие")
        key("Return")
        active("Лекции, Лабораторные")
        focus_on("table cell", "Содержание курса")
        key("Down")
        focus_on("table cell", "Лекция №1")
        key("Return")
        wait_for("the lecture announced", lambda: "Открыт документ «Лекция 1. Предмет и задачи зоотехнии»"
                 in heard.announced or None)
        log("lecture 1 opened")
        # Something looked for in it, then the find bar closed again.
        key("ctrl+f")
        focus_on("text", "Найти в лекции")
        # Digits, which every keyboard layout has: Cyrillic typed through xdotool changes the key
        # map as it goes, and a slow program may read a letter before its key is mapped.
        key("2")
        found = wait_for("the matches counted", lambda: next(
            (name(n) for n in descendants(app) if role(n) == "label" and re.fullmatch(r"\d+ из \d+", name(n))),
            None), 15)
        log(f"found: {found}")
        key("Escape")
        # Back round the screen to the strip's last button.
        for _ in range(40):
            if heard.focused is not None and name(heard.focused) == "Тестовые занятие":
                break
            key("shift+Tab")
        focus_on("push button", "Тестовые занятие")
        key("Return")
        active("Тестовые Занятие")
        focus_on("push button", "Тестовые задания по лекции 1")
        key("space")
        active("Тест")
        for index, row in enumerate(bank):
            group = wait_for(f"question {index + 1}", lambda: next(
                (n for n in descendants(app) if role(n) == "panel" and name(n) == row["question"] and showing(n)),
                None))
            # The answer by its number, then Enter on it.
            key(str(row["right"] + 1))
            wait_for("the answer chosen", lambda: any(
                role(n) == "radio button" and name(n) == row["answers"][row["right"]] and
                safe(n.getState).contains(pyatspi.STATE_CHECKED) for n in descendants(group, 3)) or None, 10)
            key("Return")
            message("Вы ответили правильно")
        message("Вы ответили на все вопросы")
        message("Ваша оценка: 5")
        wait_for("the score announced", lambda: "Результат: 100%" in heard.announced or None, 10)
        log(f"lecture-1 quiz: {len(bank)} answers, score 100%, grade 5")
        # The finished test offers its review of mistakes next after «Далее».
        key("Tab", "Tab")
        focus_on("push button", "Разбор ошибок")
        key("Tab", "Tab")
        focus_on("push button", "Вернуться")
        key("Return")
        active("Лекции, Лабораторные")
    except Failure as failure:
        log(f"FAIL: {failure}")
        if heard.focused is not None:
            log(f"the focus was on {role(heard.focused)} «{name(heard.focused)}»")
        return 1
    log("PASS: the whole walk from the keyboard")
    return 0


if __name__ == "__main__":
    sys.exit(main())
