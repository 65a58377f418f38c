#!/usr/bin/python3
"""What an application shows on the accessibility bus, for the tests.

  atspi_text.py ready PID   exit 0 when PID has a focused editable text
  atspi_text.py text PID    print the text of PID's focused editable text
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.get_child_count()):
        yield from walk(node.get_child_at_index(i), depth + 1)


def focused_text(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_process_id() != pid:
            continue
        for node in walk(app):
            states = node.get_state_set()
            if states.contains(Atspi.StateType.FOCUSED) and states.contains(Atspi.StateType.EDITABLE):
                if "Text" in node.get_interfaces():
                    return node
    return None


def main():
    command, pid = sys.argv[1], int(sys.argv[2])
    text = focused_text(pid)
    if text is None:
        sys.exit(1)
    if command == "text":
        # The Text interface's own method: on the object, PyGObject 3.50 with at-spi2-core 2.56
        # finds Accessible.get_text() first (which gives the interface and takes no range).
        sys.stdout.write(Atspi.Text.get_text(text, 0, Atspi.Text.get_character_count(text)))


main()
