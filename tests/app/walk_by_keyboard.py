#!/usr/bin/python3
"""A walk through the program with the keyboard only, as a student who cannot use a mouse takes
it: welcome screen → lectures → «Лекция №1», a number found in it → quiz menu → the lecture-1 quiz
answered to its grade, its last two answers wrong → its review of mistakes → the practice of them: a
miss, its link to the lectures, back to the practice, the round to its end → back to the lectures.
Every step is a key pressed on the X server (xdotool key); what the program does is read over
AT-SPI, as a screen reader hears it: the active window, the focus, the message boxes and the
announcements. Exit status 0 when every step did what it should.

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
        # The last two answers wrong: two mistakes to practise.
        wrong = {len(bank) - 2, len(bank) - 1}

        def question(row, progress, window=None):
            """The answer group of that question (in that window), named with where the student is."""
            return wait_for(f"the question «{progress}. {row['question']}»", lambda: next(
                (n for n in descendants(window or app)
                 if role(n) == "panel" and name(n) == f"{progress}. {row['question']}" and showing(n)), None))

        def choose(group, row, position):
            # The answer by its number.
            key(str(position + 1))
            wait_for("the answer chosen", lambda: any(
                role(n) == "radio button" and name(n) == row["answers"][position] and
                safe(n.getState).contains(pyatspi.STATE_CHECKED) for n in descendants(group, 3)) or None, 10)

        def miss(row):
            return next(p for p in range(len(row["answers"])) if p not in row["accepted"])

        for index, row in enumerate(bank):
            group = question(row, f"Вопрос {index + 1} из {len(bank)}")
            choose(group, row, miss(row) if index in wrong else row["right"])
            key("Return")
            message("Вы ошиблись" if index in wrong else "Вы ответили правильно")
        message("Вы ответили на все вопросы")
        message("Ваша оценка: 2")
        wait_for("the score announced", lambda: "Результат: 60%" in heard.announced or None, 10)
        log(f"lecture-1 quiz: {len(bank)} answers, score 60%, grade 2")

        def open_practice():
            """From the finished test: its review of mistakes, next after «Далее», then the practice."""
            key("Tab", "Tab")
            focus_on("push button", "Разбор ошибок")
            key("Return")
            active("Разбор ошибок")
            for _ in range(12):
                if heard.focused is not None and name(heard.focused) == "Повторить ошибки":
                    break
                key("Tab")
            focus_on("push button", "Повторить ошибки")
            key("Return")
            return active("Повторение ошибок")

        practice = open_practice()
        first, last = bank[len(bank) - 2], bank[len(bank) - 1]
        group = question(first, "Вопрос 1 из 2", practice)
        choose(group, first, miss(first))
        key("Return")
        # Every accepted answer, the keyed one first, without the number glued to its end.
        accepted = [first["right"]] + [p for p in first["accepted"] if p != first["right"]]
        right = " или ".join(re.sub(r"\s*[1-4]\s*$", "", first["answers"][p]).strip() for p in accepted)
        verdict = f"Вы ошиблись. Правильный ответ: {right}"
        wait_for(f"«{verdict}» announced", lambda: verdict in heard.announced or None, 10)
        # Enter would go on from «Далее»; the link to where the right answer is taught is a Shift+Tab
        # back, past the verdict's text. The lectures show the passage.
        focus_on("push button", "Далее")
        key("shift+Tab")
        focus_on("label", "Проверка ответа")
        key("shift+Tab")
        link = wait_for("the link announced", lambda: next(
            (text for text in heard.announced if text.startswith("Ссылка: Где об этом сказано: ")), None), 10)
        log(f"practice: {verdict}; {link}")
        documents = sum(text.startswith("Открыт документ") for text in heard.announced)
        key("Return")
        active("Лекции, Лабораторные")
        wait_for("the passage's document announced",
                 lambda: sum(text.startswith("Открыт документ") for text in heard.announced) > documents or None)
        # Back to the test, its review and the round where it was left.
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
        focus_on("radio button", last["answers"][miss(last)])
        practice = open_practice()
        # The round where it was left: the verdict said again, Enter goes on.
        wait_for("the verdict said again", lambda: heard.announced.count(verdict) > 1 or None, 10)
        focus_on("push button", "Далее")
        key("Return")
        group = question(last, "Вопрос 2 из 2", practice)
        choose(group, last, last["right"])
        key("Return")
        wait_for("«Вы ответили правильно» announced", lambda: "Вы ответили правильно" in heard.announced or None, 10)
        key("Return")
        group = question(first, "Вопрос 1 из 1", practice)
        heard.announced.clear()
        choose(group, first, first["right"])
        key("Return")
        wait_for("«Вы ответили правильно» announced", lambda: "Вы ответили правильно" in heard.announced or None, 10)
        key("Return")
        wait_for("«Все ошибки исправлены» announced", lambda: "Все ошибки исправлены" in heard.announced or None, 10)
        focus_on("push button", "Закрыть")
        log("practice: both mistakes answered right, the round ended")
        key("Escape")
        active("Разбор ошибок")
        # Again: a new round from the first mistake, nothing chosen.
        focus_on("push button", "Повторить ошибки")
        key("Return")
        practice = active("Повторение ошибок")
        group = question(first, "Вопрос 1 из 2", practice)
        pump(0.5)
        chosen = [name(n) for n in descendants(group, 3)
                  if role(n) == "radio button" and safe(n.getState).contains(pyatspi.STATE_CHECKED)]
        if chosen:
            raise Failure(f"a new round heard with «{chosen[0]}» chosen")
        key("Escape")
        active("Разбор ошибок")
        key("Escape")
        active("Тест")
        # The test's result is as it was.
        wait_for("the score still 60%", lambda: any(
            role(n) == "label" and name(n) == "Результат: 60%" and showing(n) for n in descendants(app)) or None, 10)
        for _ in range(10):
            if heard.focused is not None and name(heard.focused) == "Вернуться":
                break
            key("Tab")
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
