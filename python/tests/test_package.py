import inspect
import os
import pathlib
import re
import subprocess
import sys

import pytest

import dotaru

SOURCE = pathlib.Path(__file__).resolve().parents[2]


def test_the_version_is_the_projects():
    project = re.search(r"project\(Dotaru\s+VERSION\s+([0-9.]+)", (SOURCE / "CMakeLists.txt").read_text())
    assert dotaru.__version__ == project.group(1)


# help(dotaru) says what each function does.
def test_the_package_and_every_function_have_docstrings():
    assert dotaru.__doc__ and "deasciify_batch" in dotaru.__doc__
    for name in dotaru.__all__:
        member = getattr(dotaru, name)
        if callable(member):
            assert (member.__doc__ or "").strip(), name
    for name, member in inspect.getmembers(dotaru.DeasciifyIterator):
        if name in ("__iter__", "__next__"):
            assert member.__doc__


# The stub is what mypy checks a program against: a correct use passes --strict, a wrong one
# is caught.
@pytest.mark.parametrize(
    "program, errors",
    [
        (
            """
import pathlib
import dotaru

one: str = dotaru.deasciify("nasilsin omer")
many: list[str] = dotaru.deasciify_batch(["cok", "guzel"], jobs=4)
many = dotaru.deasciify_batch(("gun",))
word: str = dotaru.correct_word("gun", left="iyi ", right=" ")
plain: str = dotaru.asciify(one)
dotaru.deasciify_file(pathlib.Path("in.txt"), "out.txt")
pieces: dotaru.DeasciifyIterator = dotaru.deasciify_chunks(iter(["cok ", "guzel"]))
joined: str = "".join(pieces)
version: str = dotaru.__version__
checked: list[str] = dotaru.deasciify_batch(["acar"], 2, check_words=True)
checked.append(dotaru.deasciify("acar", check_words=True))
dotaru.deasciify_file("in.txt", "out.txt", check_words=True)
joined = "".join(dotaru.deasciify_chunks(["acar"], check_words=False))
""",
            [],
        ),
        (
            """
import dotaru

dotaru.deasciify(b"nasilsin")
count: int = dotaru.deasciify_batch(["cok"])
dotaru.deasciify_batch(["cok"], jobs="all")
dotaru.deasciify_file(3, "out.txt")
dotaru.deasciify("acar", True)
""",
            ["arg-type", "assignment", "arg-type", "arg-type", "misc"],
        ),
    ],
    ids=["correct", "wrong"],
)
def test_mypy_checks_programs_against_the_stub(tmp_path, program, errors):
    pytest.importorskip("mypy")
    (tmp_path / "program.py").write_text(program)
    env = dict(os.environ)
    if os.environ.get("DOTARU_PYTHON_MODULE_DIR"):
        env["MYPYPATH"] = os.environ["DOTARU_PYTHON_MODULE_DIR"]
    run = subprocess.run(
        [sys.executable, "-m", "mypy", "--strict", "--no-incremental", "--cache-dir", os.devnull, "program.py"],
        capture_output=True, text=True, cwd=tmp_path, env=env,
    )
    assert re.findall(r"\[([a-z-]+)\]$", run.stdout, re.MULTILINE) == errors, run.stdout
    assert run.returncode == (1 if errors else 0), run.stdout


# ctest's run against an installed package names where that package must come from.
def test_the_package_under_test_is_the_one_meant():
    expected = os.environ.get("DOTARU_PYTHON_MODULE_DIR") or os.environ.get("DOTARU_PYTHON_INSTALLED_UNDER")
    if not expected:
        pytest.skip("no package location given")
    assert pathlib.Path(dotaru.__file__).resolve().is_relative_to(pathlib.Path(expected).resolve())
    assert (pathlib.Path(dotaru.__file__).parent / "_dotaru.pyi").is_file()
