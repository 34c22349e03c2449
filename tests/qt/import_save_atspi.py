"""The director's first steps of the day, through AT-SPI from a process of its own: a
tournament with its teams and no game yet, File > Import Games of two room files, then
Ctrl+S. Both games must be in the saved file: the blank Game Entry form may not be stored
over the first of them.

Run under a virtual display and a session bus:
    xvfb-run -a dbus-run-session -- python3 import_save_atspi.py VELK VELK_CLI WRITE_TOURNAMENT DATA
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

from game_entry_atspi import find, start_velk, velk_application, wait_for


def nodes(node, depth=0):
    """Every node under node, depth first."""
    if node is None or depth > 40:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        yield from nodes(node.getChildAtIndex(i), depth + 1)


def file_name_box(dialog):
    """The file dialog's box for the file name, which its label "File name:" names."""
    for node in nodes(dialog):
        try:
            if node.getRoleName() == "text" and node.name.startswith("File name"):
                node.queryEditableText()
                return node
        except Exception:
            continue
    return None


def top_dialog(app, caption, button):
    """The application's dialog of that caption that has a button of that name."""
    for i in range(app.childCount):
        top = app.getChildAtIndex(i)
        try:
            if top.getRoleName() == "dialog" and top.name == caption:
                found = find(top, button)
                if found is not None and found.getRoleName() == "push button":
                    return top
        except Exception:
            continue
    return None


def result_window(app, title):
    """The child window of the frame captioned title (a print window)."""
    frame = app.getChildAtIndex(0)
    for node in nodes(frame):
        try:
            if node.name == title and node.getRoleName() != "dialog":
                return node
        except Exception:
            continue
    return None


def press(node):
    """The node's first action (a button's press, a menu item's click). An action that opens
    a modal dialog answers only when the dialog closes: its answer is not waited for."""
    pyatspi.setTimeout(2000, -1)
    try:
        node.queryAction().doAction(0)
    except GLib.GError:
        pass
    finally:
        pyatspi.setTimeout(25000, -1)


def menu_item(app, menu, item, deadline):
    """Opens the menu of that name and returns its item of that name."""
    shown = wait_for(lambda: find(app, menu), deadline)
    if shown is None:
        return None
    press(shown)
    return wait_for(lambda: find(shown, item), deadline)


CONTROL_L = 37  # keycodes of the virtual display's keyboard (evdev)
LETTER_S = 39


def key_combination(modifier, key):
    """Presses key while modifier is held down, as the keyboard does."""
    registry = pyatspi.Registry
    registry.generateKeyboardEvent(modifier, None, pyatspi.KEY_PRESS)
    registry.generateKeyboardEvent(key, None, pyatspi.KEY_PRESS)
    registry.generateKeyboardEvent(key, None, pyatspi.KEY_RELEASE)
    registry.generateKeyboardEvent(modifier, None, pyatspi.KEY_RELEASE)


def games_in(velk_cli, tournament):
    out = subprocess.run([velk_cli, "check", tournament], capture_output=True, text=True)
    found = re.search(r"^games (\d+)$", out.stdout, re.M)
    return int(found.group(1)) if found else None


def main():
    velk, velk_cli, write_tournament, data = sys.argv[1:5]
    with tempfile.TemporaryDirectory() as home:
        tournament = os.path.join(home, "day.dat")
        subprocess.run([write_tournament, "--rooms", tournament], check=True)
        # Round 4 of the reader app's example, and round 5 of the second court.
        shutil.copy(os.path.join(data, "qbj", "room-match-example.qbj"), home)
        with open(os.path.join(data, "qbj", "room", "round5-court2.qbj")) as f:
            court = json.load(f)
        court[0]["_round"] = 5
        with open(os.path.join(home, "court2.qbj"), "w") as f:
            json.dump(court, f)

        program = start_velk(velk, tournament, home)
        try:
            deadline = time.time() + 90
            app = velk_application(deadline)
            if app is None or wait_for(lambda: find(app, "Score, team A"), deadline) is None:
                print("VELK with its Game Entry did not appear on the accessibility bus")
                return 1
            item = menu_item(app, "File", "Import Games...", deadline)
            if item is None:
                print("File > Import Games... was not found")
                return 1
            press(item)
            chooser = wait_for(lambda: top_dialog(app, "Import Games", "Open"), deadline)
            name_box = chooser and file_name_box(chooser)
            if name_box is None:
                print("the file dialog of Import Games has no file name box")
                return 1
            name_box.queryEditableText().setTextContents(
                '"room-match-example.qbj" "court2.qbj"')
            time.sleep(1)  # the dialog follows the typed names before Open takes them
            press(find(chooser, "Open"))
            # The same caption, now the dialog of the import's choices.
            dialog = wait_for(lambda: top_dialog(app, "Import Games", "Import"), deadline)
            if dialog is None or find(dialog, "Import") is None:
                print("the Import Games dialog did not open; the windows are: " +
                      ", ".join("%s %r" % (app.getChildAtIndex(i).getRoleName(),
                                           app.getChildAtIndex(i).name)
                                for i in range(app.childCount)))
                if os.environ.get("VELK_ATSPI_DEBUG"):
                    for i in range(app.childCount):
                        for node in nodes(app.getChildAtIndex(i)):
                            if node.getRoleName() in ("dialog", "push button", "text", "label"):
                                print(node.getRoleName(), repr(node.name))
                return 1
            press(find(dialog, "Import"))
            if wait_for(lambda: result_window(app, "Import Games"), deadline) is None:
                print("the Import Games result window did not open")
                return 1
            # A click back into Game Entry, where the director types, then Ctrl+S.
            box = find(app, "Score, team A").queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            pyatspi.Registry.generateMouseEvent(box.x + box.width // 2, box.y + box.height // 2,
                                                "b1c")
            time.sleep(1)
            key_combination(CONTROL_L, LETTER_S)
            saved = wait_for(lambda: games_in(velk_cli, tournament) or None, time.time() + 15)
            if saved != 2:
                print("after Import Games of two room files and Ctrl+S the file holds %s games"
                      % saved)
                return 1
            print("Import Games of two room files, then Ctrl+S: the file holds both games")
            return 0
        finally:
            program.kill()
            program.wait()


if __name__ == "__main__":
    sys.exit(main())
