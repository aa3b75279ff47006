"""What a screen reader meets of the running program, through AT-SPI.

Usage: atspi_test.py LAUNCHER_LOG MAKER_ADDRESS

Finds the program on the accessibility bus, prints its tree of roles and
names, and checks: one window named by its title and nothing else that a
screen reader would announce as a window; the four buttons, the three
roads with their scroll bars, the three groups of eight counts and the
footer link, by role and name; that pressing 庄 through its action changes
the counts, and that a listener is told of each count whose name changed;
and that the footer's action hands the maker's address to the launcher
exactly once.
"""

import sys
import time

import pyatspi
from gi.repository import GLib

TITLE = "Quorvane（三路版） - VANTOLIX"
SHAPES = ["BBB", "BBP", "BPB", "BPP", "PPP", "PPB", "PBP", "PBB"]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what)


def dispatch_events():
    """Hands the events that have come in to their listeners."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(condition, seconds=10.0):
    """Polls condition until it holds or the time is up; returns its last value."""
    end = time.monotonic() + seconds
    while True:
        dispatch_events()
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(0.1)


def find_application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "quorvane":
            return app
    return None


def nodes(node):
    yield node
    for child in node:
        yield from nodes(child)


def show(node, depth=0):
    print("  " * depth + f"{node.getRoleName()} {node.name!r}")
    for child in node:
        show(child, depth + 1)


def press(node, action_name):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    check(action_name in names, f"{node.name!r} has no action {action_name!r}: {names}")
    if action_name in names:
        done = actions.doAction(names.index(action_name))
        print(f"{node.getRoleName()} {node.name!r}: doAction({action_name!r}) -> {done}")


def main():
    launcher_log, address = sys.argv[1], sys.argv[2]
    app = wait_for(find_application, 20)
    if app is None:
        print("FAIL: no application 'quorvane' on the accessibility bus")
        return 1
    show(app)
    everything = list(nodes(app))
    # Roles are compared as AT-SPI's role values: their printed names change
    # between versions ("push button" became "button").
    by_role = lambda role: [n for n in everything if n.getRole() == role]

    windows = by_role(pyatspi.ROLE_FRAME)
    check([w.name for w in windows] == [TITLE], f"windows: {[w.name for w in windows]}")

    buttons = {b.name: b for b in by_role(pyatspi.ROLE_PUSH_BUTTON)}
    check(sorted(buttons) == sorted(["庄", "闲", "回退", "清空"]), f"buttons: {sorted(buttons)}")
    roads = [n for n in everything if n.name.startswith("区域 ") and "珠盘路，" in n.name]
    check(len(roads) == 3, f"roads: {[r.name for r in roads]}")
    scroll_bars = by_role(pyatspi.ROLE_SCROLL_BAR)
    check(len(scroll_bars) == 3, f"scroll bars: {[s.name for s in scroll_bars]}")
    groups = [n for n in by_role(pyatspi.ROLE_PANEL) if n.name.startswith("形态统计 (区域 ")]
    check(len(groups) == 3, f"groups: {[g.name for g in groups]}")
    counts = lambda group: [label.name for label in group if label.getRole() == pyatspi.ROLE_LABEL]
    for group in groups:
        check(counts(group) == [s + ": 0" for s in SHAPES], f"{group.name}: {counts(group)}")
    links = by_role(pyatspi.ROLE_LINK)
    check([l.name for l in links] == ["VANTOLIX 网站链接"], f"links: {[l.name for l in links]}")
    if failures:
        return 1

    # What a screen reader hears of the counts: a name change of each count
    # label whose text changed, as (group, new name).
    renamed = []

    def on_name_change(event):
        if event.source.getRole() == pyatspi.ROLE_LABEL:
            renamed.append((event.source.parent.name, event.source.name))

    pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")

    # Three banker hands complete a column BBB in the first area. A button's
    # press action animates a click, during which it takes no other press:
    # each press is waited for, as a listener would hear it land.
    for hands in range(1, 4):
        press(buttons["庄"], "Press")
        heard = wait_for(lambda: f"显示 {hands} 个结果" in roads[0].name)
        check(heard, f"the first road after 庄 ×{hands}: {roads[0].name!r}")
    expected = ["BBB: 0"] + [s + ": 1" for s in SHAPES[1:]]
    wait_for(lambda: counts(groups[0]) == expected)
    print(f"{roads[0].name}; {groups[0].name}: {counts(groups[0])}")
    check(counts(groups[0]) == expected, f"the first area's counts: {counts(groups[0])}")
    # Seven counts of the first area climbed to 1; BBB stayed at 0, and the
    # other areas have no complete column yet.
    heard = lambda: sorted(renamed) == sorted((groups[0].name, s + ": 1") for s in SHAPES[1:])
    wait_for(heard, 5)
    print(f"name changes heard: {renamed}")
    check(heard(), f"name changes of the counts: {renamed}")

    press(links[0], "Press")
    read = lambda: open(launcher_log, encoding="utf-8").read().splitlines()
    wait_for(read)
    time.sleep(1)  # room for a second call, which must not come
    print(f"the launcher was called {len(read())} time(s): {read()}")
    check(read() == [address], f"launcher calls: {read()}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
