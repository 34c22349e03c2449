"""Game Entry read and typed through AT-SPI, from a process of its own, as a screen reader or
an automation tool does it: the score box of team A is found by its name, a new score is set
in it, and the bonus points of team A follow; the team A list gives the team chosen as its
text and its entries as children. Before that, the start page of an empty frame is read: its
buttons and its list of recent tournaments.

Run under a virtual display and a session bus:
    xvfb-run -a dbus-run-session -- python3 game_entry_atspi.py VELK WRITE_TOURNAMENT
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi


def find(node, name, depth=0):
    """The first node of that name under node, depth first."""
    if node is None or depth > 40:
        return None
    try:
        if node.name == name:
            return node
        count = node.childCount
    except Exception:
        return None
    for i in range(count):
        found = find(node.getChildAtIndex(i), name, depth + 1)
        if found is not None:
            return found
    return None


def velk_application(deadline):
    desktop = pyatspi.Registry.getDesktop(0)
    while time.time() < deadline:
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "VELK":
                return app
        time.sleep(0.2)
    return None


def text_of(node):
    return node.queryText().getText(0, -1)


def wait_for(condition, deadline):
    while time.time() < deadline:
        value = condition()
        if value is not None:
            return value
        time.sleep(0.1)
    return None


def start_velk(velk, tournament, home):
    """VELK on the tournament (none: the empty frame), on the virtual display and the
    accessibility bus, with home as its home, preferences, data folder and working folder."""
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               ASAN_OPTIONS="detect_leaks=0")
    env.pop("QT_QPA_PLATFORM", None)
    return subprocess.Popen([velk] + ([tournament] if tournament else []), env=env, cwd=home)


def stop(program):
    program.kill()
    program.wait()


def check_start_page(velk, home):
    """The empty frame's start page is in the tree: its four buttons and the recent list."""
    program = start_velk(velk, None, home)
    try:
        deadline = time.time() + 60
        app = velk_application(deadline)
        if app is None:
            return "VELK did not appear on the accessibility bus"
        for name in ("New Tournament...", "Open Tournament...", "Read Rosters...",
                     "Import QBJ File..."):
            button = wait_for(lambda: find(app, name), deadline)
            if button is None or button.getRoleName() != "push button":
                return "the start page has no button '%s' a screen reader can reach" % name
        recent = find(app, "Recent tournaments")
        if recent is None:
            return "the start page's list of recent tournaments is not in the tree"
        print("Start page: four buttons and the recent tournaments")
        return None
    finally:
        stop(program)


def check_team_list(app, deadline):
    """The team A list reads the team chosen as its text, and lists the teams as children."""
    team = wait_for(lambda: find(app, "Team A"), deadline)
    if team is None or team.getRoleName() != "combo box":
        return "Game Entry has no drop-down list named 'Team A'"
    chosen = text_of(team)
    if not chosen:
        return "the team A list gives no text for the team chosen"
    entries = []
    for i in range(team.childCount):
        child = team.getChildAtIndex(i)
        for j in range(child.childCount):
            entries.append(child.getChildAtIndex(j).name)
    if chosen not in entries:
        return "the team A list reads '%s', which is none of its entries %s" % (chosen, entries)
    print("Team A: '%s', one of %d entries" % (chosen, len(entries)))
    return None


def main():
    velk, write_tournament = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as home:
        problem = check_start_page(velk, home)
        if problem:
            print(problem)
            return 1
        tournament = os.path.join(home, "entry.dat")
        subprocess.run([write_tournament, tournament], check=True)
        program = start_velk(velk, tournament, home)
        try:
            deadline = time.time() + 60
            app = velk_application(deadline)
            if app is None:
                print("VELK did not appear on the accessibility bus")
                return 1
            score = wait_for(lambda: find(app, "Score, team A"), deadline)
            bonus = wait_for(lambda: find(app, "Bonus points, team A"), deadline)
            if score is None or bonus is None:
                print("Game Entry has no box named 'Score, team A' or 'Bonus points, team A'")
                return 1
            if score.getRoleName() != "text":
                print("'Score, team A' is a %s, not a text box" % score.getRoleName())
                return 1
            problem = check_team_list(app, deadline)
            if problem:
                print(problem)
                return 1
            before_score = int(text_of(score))
            before_bonus = int(text_of(bonus))
            score.queryEditableText().setTextContents(str(before_score + 30))
            after = wait_for(lambda: int(text_of(bonus)) if int(text_of(bonus)) != before_bonus
                             else None, time.time() + 10)
            if after != before_bonus + 30:
                print("the score went from %d to %d, the bonus points from %d to %s"
                      % (before_score, before_score + 30, before_bonus, after))
                return 1
            print("Score, team A: %d -> %d; Bonus points, team A: %d -> %d"
                  % (before_score, before_score + 30, before_bonus, after))
            return 0
        finally:
            stop(program)


if __name__ == "__main__":
    sys.exit(main())
