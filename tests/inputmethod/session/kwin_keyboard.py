#!/usr/bin/python3
"""A keyboard for a headless KWin, through KWin's fake-input Wayland protocol
(org_kde_kwin_fake_input, version 4 for keyboard_key). KWin has no virtual-keyboard protocol
(wtype's) and its virtual backend no input device: fake input is how a program types there.
KWin offers the protocol only to programs a .desktop file grants it, unless started with
KWIN_WAYLAND_NO_PERMISSION_CHECKS=1, as the test session is (an interpreter's script has no file of its own).

Speaks the Wayland wire protocol itself (a few requests; no Python binding is needed) and reads
commands from its standard input as remote_keyboard.py does, one JSON object a line, answering
"ok" or "error: WHY" once KWin has handled the keys:
  {"type": TEXT, "delay": MS}   types TEXT (US layout), Shift held around the keys it modifies;
                                answers "ok MS_A_KEY", the pace it reached
  {"keys": ["ctrl+a", ...]}     presses each combination, one after the other
It prints "ready" once KWin has let it bind fake input.
"""
import os
import socket
import struct
import time

from typist import Typist

MODIFIER_HOLD = 0.02

DISPLAY = 1  # wl_display's object id
FAKE_INPUT = "org_kde_kwin_fake_input"
AUTHENTICATE, KEYBOARD_KEY = 0, 10  # its requests' opcodes


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


class Wayland:
    def __init__(self):
        name = os.environ["WAYLAND_DISPLAY"]
        path = name if name.startswith("/") else os.path.join(os.environ["XDG_RUNTIME_DIR"], name)
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)
        self.last_id = DISPLAY
        self.received = b""

    def new_id(self):
        self.last_id += 1
        return self.last_id

    def send(self, target, opcode, payload=b""):
        self.socket.sendall(struct.pack("=II", target, (8 + len(payload)) << 16 | opcode) + payload)

    def event(self):
        while True:
            if len(self.received) >= 8:
                target, word = struct.unpack("=II", self.received[:8])
                size = word >> 16
                if len(self.received) >= size:
                    payload, self.received = self.received[8:size], self.received[size:]
                    return target, word & 0xFFFF, payload
            data = self.socket.recv(65536)
            if not data:
                raise ConnectionError("KWin closed the connection")
            self.received += data

    def roundtrip(self, on_event=lambda target, opcode, payload: None):
        """Once KWin answers, it has handled every request sent before."""
        callback = self.new_id()
        self.send(DISPLAY, 0, struct.pack("=I", callback))  # wl_display.sync
        while True:
            target, opcode, payload = self.event()
            if target == callback:
                return
            if target == DISPLAY and opcode == 0:  # wl_display.error
                _, code = struct.unpack("=II", payload[:8])
                raise ConnectionError("Wayland error %d: %s" % (code, payload[12:].split(b"\0")[0].decode()))
            on_event(target, opcode, payload)


class Keyboard(Typist):
    def __init__(self):
        self.wayland = Wayland()
        registry = self.wayland.new_id()
        self.wayland.send(DISPLAY, 1, struct.pack("=I", registry))  # wl_display.get_registry
        globals_ = {}

        def on_event(target, opcode, payload):
            if target == registry and opcode == 0:  # wl_registry.global
                name, length = struct.unpack("=II", payload[:8])
                interface = payload[8:8 + length - 1].decode()
                version = struct.unpack("=I", payload[8 + length + (-length % 4):][:4])[0]
                globals_[interface] = (name, version)

        self.wayland.roundtrip(on_event)
        if FAKE_INPUT not in globals_ or globals_[FAKE_INPUT][1] < 4:
            raise SystemExit("KWin offers this program no %s (version 4)" % FAKE_INPUT)
        self.fake = self.wayland.new_id()
        self.wayland.send(registry, 0, struct.pack("=I", globals_[FAKE_INPUT][0]) + string(FAKE_INPUT) +
                          struct.pack("=II", 4, self.fake))  # wl_registry.bind
        self.wayland.send(self.fake, AUTHENTICATE, string("Dotaru's tests") + string("types the tests' keys"))
        self.wayland.roundtrip()

    def key(self, code, pressed):
        self.wayland.send(self.fake, KEYBOARD_KEY, struct.pack("=II", code, 1 if pressed else 0))

    def tap(self, code, modifiers, delay):
        for modifier in modifiers:
            self.key(modifier, True)
        if modifiers:
            time.sleep(MODIFIER_HOLD)
        self.key(code, True)
        time.sleep(delay / 2)
        self.key(code, False)
        if modifiers:
            time.sleep(MODIFIER_HOLD)
        for modifier in reversed(modifiers):
            self.key(modifier, False)

    def handled(self):
        self.wayland.roundtrip()


def main():
    Keyboard().serve()


main()
