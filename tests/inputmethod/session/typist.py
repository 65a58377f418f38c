"""What the test keyboards share: the US layout's Linux key codes, typing text at a pace and
pressing combinations with them, and the command loop on standard input (one JSON object a
line, answered "ok" or "error: WHY" once the keys are handled):
  {"type": TEXT, "delay": MS}   types TEXT, Shift held around the keys it modifies, MS a key, a
                                short pause after Return; answers "ok MS_A_KEY", the pace reached
  {"keys": ["ctrl+a", ...]}     presses each combination, one after the other
Each keyboard gives tap(code, modifiers, delay) and handled(), which returns once its compositor
has handled every key sent before.
"""
import json
import sys
import time

# Linux input event codes of the US layout: character -> (code, shifted).
ROWS = [
    ("1234567890-=", "!@#$%^&*()_+", 2),
    ("qwertyuiop[]", "QWERTYUIOP{}", 16),
    ("asdfghjkl;'`", 'ASDFGHJKL:"~', 30),
    ("zxcvbnm,./", "ZXCVBNM<>?", 44),
]
CHARACTERS = {" ": (57, False), "\t": (15, False), "\\": (43, False), "|": (43, True)}
for plain, shifted, first in ROWS:
    for i, (a, b) in enumerate(zip(plain, shifted)):
        CHARACTERS[a] = (first + i, False)
        CHARACTERS[b] = (first + i, True)
NAMED = {"Return": 28, "BackSpace": 14, "Escape": 1, "Tab": 15, "space": 57, "Left": 105, "Right": 106,
         "Up": 103, "Down": 108, "Home": 102, "End": 107, "Delete": 111}
MODIFIERS = {"shift": 42, "ctrl": 29, "alt": 56, "super": 125}
SHIFT = MODIFIERS["shift"]
PAUSE_AFTER_RETURN = 0.1


class Typist:
    def type(self, text, delay_ms):
        """Types at delay_ms a key from the start of one key to the next (slower only when the
        compositor takes longer to take a key); gives the milliseconds a key it took."""
        delay = delay_ms / 1000
        start = next_key = time.monotonic()
        for character in text:
            if character == "\n":
                self.tap(NAMED["Return"], [], delay)
                next_key += PAUSE_AFTER_RETURN
            elif character in CHARACTERS:
                code, shifted = CHARACTERS[character]
                self.tap(code, [SHIFT] if shifted else [], delay)
            else:
                raise ValueError("no US key for %r" % character)
            next_key = max(next_key + delay, time.monotonic())
            time.sleep(max(0.0, next_key - time.monotonic()))
        self.handled()
        return (time.monotonic() - start) * 1000 / max(len(text), 1)

    def press(self, combinations):
        for combination in combinations:
            *modifiers, name = combination.split("+")
            code = NAMED.get(name) or CHARACTERS[name][0]
            self.tap(code, [MODIFIERS[m] for m in modifiers], 0.02)
            time.sleep(0.01)
        self.handled()

    def serve(self, errors=()):
        """Answers the commands of standard input until it ends; errors: the exceptions of the
        keyboard's own transport, answered as errors too."""
        print("ready", flush=True)
        for line in sys.stdin:
            try:
                command = json.loads(line)
                if "type" in command:
                    print("ok %.1f" % self.type(command["type"], command.get("delay", 10)), flush=True)
                else:
                    self.press(command["keys"])
                    print("ok", flush=True)
            except (ValueError, KeyError, *errors) as error:
                print("error: %s" % error, flush=True)
