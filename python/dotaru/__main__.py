"""python -m dotaru [--asciify | --check-words] [--jobs N] [FILE]...: dotaru-deasciify, from the module alone."""

import os
import signal
import sys

from dotaru._dotaru import run_command


def main() -> int:
    # Like the program: a closed pipe or Ctrl-C ends it, with no traceback.
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    return run_command([os.fsencode(argument) for argument in sys.argv[1:]], "python -m dotaru")


if __name__ == "__main__":
    sys.exit(main())
