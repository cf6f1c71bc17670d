#!/usr/bin/python3
"""What a screen reader finds in the running program, through AT-SPI: the diary view's text, its
caret followed word by word, a selection, the events of typing, the names of every ribbon button and
every palette entry in the program's language, and a read-only instance saying so.

Usage: atspi_check.py STRING_TABLE LANGUAGE PID WINDOW [READ_ONLY_PID]
Exits 0 when everything holds; otherwise prints what did not and exits 1."""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

LANGUAGES = {"en": 0, "de": 1, "ru": 2}
FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAIL:", what, file=sys.stderr)
    return condition


ESCAPES = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "'": "'", "\\": "\\"}


def unescaped(literal):
    """The text of a C++ string literal's body: simple escapes and \\uXXXX / \\UXXXXXXXX."""
    return re.sub(r"\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|.)",
                  lambda m: chr(int(m.group(1)[1:], 16)) if m.group(1)[0] in "uU" and len(m.group(1)) > 1
                  else ESCAPES.get(m.group(1), m.group(1)), literal)


def string_table(path):
    """The program's texts by id, as (English, German, Russian)."""
    source = open(path, encoding="utf-8").read()
    literal = r'u"((?:[^"\\]|\\.)*)"'
    group = r"((?:\s*" + literal + r")+)"
    table = {}
    for match in re.finditer(r"\{(\d+)," + group + "," + group + "," + group + r"\s*\}", source):
        texts = []
        for part in (match.group(2), match.group(4), match.group(6)):
            pieces = re.findall(literal, part)
            texts.append("".join(unescaped(p) for p in pieces))
        table[int(match.group(1))] = texts
    return table


class Events:
    """AT-SPI events of the kinds asked for, as they arrive."""

    def __init__(self, *kinds):
        self.seen = []
        pyatspi.Registry.registerEventListener(self.seen.append, *kinds)

    def wait(self, predicate, seconds=5.0):
        context = GLib.MainContext.default()
        end = time.time() + seconds
        while time.time() < end:
            while context.pending():
                context.iteration(False)
            for event in self.seen:
                if predicate(event):
                    return event
            time.sleep(0.02)
        return None

    def clear(self):
        self.seen.clear()


def application(pid, seconds=15.0):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        time.sleep(0.2)
    return None


def descendants(root, predicate):
    found = []

    def walk(node, depth):
        if node is None or depth > 30:
            return
        try:
            if predicate(node):
                found.append(node)
            children = [node.getChildAtIndex(i) for i in range(node.childCount)]
        except Exception:
            return
        for child in children:
            walk(child, depth + 1)

    walk(root, 0)
    return found


def text_of(node):
    text = node.queryText()
    return text.getText(0, -1)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def focus(window):
    """Without a window manager only windowfocus works."""
    if subprocess.run(["xdotool", "windowactivate", "--sync", window], capture_output=True).returncode != 0:
        xdotool("windowfocus", "--sync", window)
    time.sleep(0.2)


def main():
    strings_path, language, pid, window = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    read_only_pid = int(sys.argv[5]) if len(sys.argv) > 5 else None
    table = string_table(strings_path)
    column = LANGUAGES[language]

    def say(text_id):
        return table[text_id][column].replace("&", "")

    caret_events = Events("object:text-caret-moved")
    change_events = Events("object:text-changed:insert", "object:text-changed:delete")
    app = application(pid)
    if not check(app is not None, "the program is on the accessibility bus"):
        return
    diary_prefix = say(5510).split("%1")[0]
    views = descendants(app, lambda n: n.getRole() == pyatspi.ROLE_TEXT and n.name.startswith(diary_prefix))
    if not check(len(views) == 1, f"one diary view named '{diary_prefix}...' (found {len(views)})"):
        return
    view = views[0]
    text = view.queryText()

    # --- the view's name: the diary and the day at the caret
    full = text_of(view)
    lines = full.split("\n")
    name_start = say(5510).split("%2")[0].replace("%1", "a11y.dry")
    check(view.name.startswith(name_start) and view.name[len(name_start):] in lines,
          f"the view's name says the diary and the caret's day: '{view.name}'")
    check(view.getState().contains(pyatspi.STATE_EDITABLE), "the view is editable")
    check(view.getState().contains(pyatspi.STATE_MULTI_LINE), "the view is multi-line")

    # --- a day's text, with its header as the view shows it
    day = "Morning walk by the river.\nSecond paragraph, with more words.\n"
    at = full.find("\n" + day)
    check(at > 0, f"the first day's text follows its header: {full!r}")
    header = full[:at].split("\n")[-1]
    check("2026" in header, f"the header shows the date: {header!r}")
    check(text.characterCount == len(full), "the character count is the text's length")
    line = text.getTextAtOffset(at + 1, pyatspi.TEXT_BOUNDARY_LINE_START)
    check(line[0].rstrip("\n") == "Morning walk by the river.", f"the line at the text: {line!r}")

    # --- the caret, word by word: set through AT-SPI, heard as it moves, read back
    start = at + 1
    end_of_paragraph = full.index("\n", start)
    caret = start
    text.setCaretOffset(caret)
    check(caret_events.wait(lambda e: e.detail1 == caret) is not None, "the caret's move is heard")
    words = []
    while caret < end_of_paragraph:
        word = text.getTextAtOffset(caret, pyatspi.TEXT_BOUNDARY_WORD_START)
        if word[0].strip() and word[0][0].isalnum():
            words.append(word[0].strip())
        following = text.getTextAfterOffset(caret, pyatspi.TEXT_BOUNDARY_WORD_START)
        if following[1] <= caret:
            break
        caret = following[1]
        caret_events.clear()
        text.setCaretOffset(caret)
        heard = caret_events.wait(lambda e, c=caret: e.detail1 == c)
        check(heard is not None and text.caretOffset == caret, f"the caret follows to {caret}")
    check(words == ["Morning", "walk", "by", "the", "river"], f"word by word: {words}")

    # --- a selection, set through AT-SPI: the program's own selection, as Copy shows
    walk = full.index("walk", start)
    text.setSelection(0, walk, walk + 4)
    check(text.getNSelections() == 1 and tuple(text.getSelection(0)) == (walk, walk + 4),
          f"the selection reads back: {text.getSelection(0)}")
    focus(window)
    xdotool("key", "ctrl+c")
    time.sleep(0.3)
    copied = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True).stdout
    check(copied == "walk", f"the selection is the program's: Copy gave {copied!r}")

    # --- typing, heard as inserted text at the caret; Backspace heard as removed
    text.setCaretOffset(walk + 4)
    change_events.clear()
    xdotool("type", "--delay", "30", "X")
    inserted = change_events.wait(lambda e: e.type.endswith("insert") and e.any_data == "X")
    check(inserted is not None and inserted.detail1 == walk + 4, "typing is heard as an insertion at the caret")
    check(text_of(view)[walk:walk + 5] == "walkX", "the text holds what was typed")
    change_events.clear()
    xdotool("key", "BackSpace")
    removed = change_events.wait(lambda e: e.type.endswith("delete") and e.any_data == "X")
    check(removed is not None and removed.detail1 == walk + 4, "Backspace is heard as a removal")

    # --- every ribbon button by name, with its group
    ribbons = descendants(app, lambda n: n.name == say(5517))
    if check(len(ribbons) == 1, "the ribbon is named"):
        buttons = descendants(ribbons[0], lambda n: n.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON))
        expected = sorted(say(i) for i in range(3110, 3124))
        check(sorted(b.name for b in buttons) == expected, f"ribbon buttons: {sorted(b.name for b in buttons)}")
        groups = {b.description for b in buttons if b.name == say(3112)}
        check(groups == {say(3100), say(3102)}, f"the two Open buttons tell their groups: {groups}")

    # --- every palette entry by name: themes with their colours, the colour list, the buttons and fields
    colours = [say(i) for i in range(5520, 5528)]
    palettes = descendants(app, lambda n: n.getRole() == pyatspi.ROLE_LIST and n.name == say(2057))
    if check(len(palettes) == 1, "the themes palette's list is named"):
        entries = [palettes[0].getChildAtIndex(i).name for i in range(palettes[0].childCount)]
        theme_entry = say(5518)
        expected = [theme_entry.replace("%1", name).replace("%2", colours[colour])
                    for name, colour in (("Main text", 0), ("Urgent", 4), ("Special", 2))]
        check(entries == expected, f"palette entries: {entries}")
    # A combo box's name is its value on Linux: what it is for is its description.
    combos = descendants(app, lambda n: n.getRole() == pyatspi.ROLE_COMBO_BOX and n.description == say(2103))
    if check(len(combos) == 1, "the colour list is named"):
        items = descendants(combos[0], lambda n: n.getRole() == pyatspi.ROLE_LIST_ITEM)
        check([i.name for i in items] == colours, f"colour entries: {[i.name for i in items]}")
    for text_id in (3200, 3201):
        check(len(descendants(app, lambda n, t=say(text_id): n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == t)) == 1,
              f"the palette button '{say(text_id)}'")
    check(len(descendants(app, lambda n: n.getRole() == pyatspi.ROLE_TEXT and n.name == say(2102))) == 1,
          "the theme's name field is named")

    # --- without a mouse: Ctrl+Tab into the ribbon, Tab along it to the zoom list, Esc back to the view;
    # each control that takes the focus is announced by its name.
    focus_events = Events("object:state-changed:focused")
    focus(window)

    def press(key):
        focus_events.clear()
        xdotool("key", key)
        event = focus_events.wait(lambda e: e.detail1 == 1)
        return event.source if event else None

    focused = press("ctrl+Tab")
    check(focused is not None and focused.name == say(3110), f"Ctrl+Tab reaches the ribbon's first button: {focused}")
    for _ in range(20):
        focused = press("Tab")
        if focused is None or focused.getRole() == pyatspi.ROLE_COMBO_BOX:
            break
        check(focused.name != "", f"every ribbon control on the way is named ({focused.getRoleName()})")
    check(focused is not None and focused.description == say(5516), "Tab reaches the zoom list, which says what it is")
    focused = press("Escape")
    check(focused is not None and focused.name.startswith(diary_prefix), "Esc goes back to the diary view")

    # --- a second instance of the same diary is read-only and says so
    if read_only_pid is not None:
        other = application(read_only_pid)
        if check(other is not None, "the read-only instance is on the bus"):
            other_views = descendants(other, lambda n: n.getRole() == pyatspi.ROLE_TEXT and n.name.startswith(diary_prefix))
            if check(len(other_views) == 1, "the read-only instance's view"):
                suffix = say(5512).replace("%1", "")
                state = other_views[0].getState()
                check(other_views[0].name.endswith(suffix), f"the read-only view says so: {other_views[0].name!r}")
                check(state.contains(pyatspi.STATE_READ_ONLY) and not state.contains(pyatspi.STATE_EDITABLE),
                      "the read-only view is not editable")


if __name__ == "__main__":
    main()
    sys.exit(1 if FAILURES else 0)
