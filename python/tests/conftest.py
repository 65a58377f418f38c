import os
import sys

# ctest names the folder the package was built into (build/python); without it, the tests run
# against the dotaru the interpreter finds, as installed by pip.
if os.environ.get("DOTARU_PYTHON_MODULE_DIR"):
    os.environ["DOTARU_PYTHON_MODULE_DIR"] = os.path.abspath(os.environ["DOTARU_PYTHON_MODULE_DIR"])
    sys.path.insert(0, os.environ["DOTARU_PYTHON_MODULE_DIR"])


def module_environment():
    """The environment of a child interpreter that imports the same dotaru."""
    env = dict(os.environ)
    if os.environ.get("DOTARU_PYTHON_MODULE_DIR"):
        env["PYTHONPATH"] = os.environ["DOTARU_PYTHON_MODULE_DIR"]
    return env
