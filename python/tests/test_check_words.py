import os
import pathlib
import shutil
import subprocess
import sys

import pytest

import dotaru
from conftest import module_environment
from test_dotaru import chunks_of, mixed_text

CLI = os.environ["DOTARU_CLI"]

# Words each step of the check decides (the frequency list, the Turkish dictionary, English and
# CamelCase words, acronyms, a suffix after an apostrophe), a word too long to check, decomposed
# letters, emoji and line ends of both kinds, and every case the engine's tests check.
TEXTS = [
    "Calc ve Impress, ontanimli deger ile onizleme acar. URL ve API.\n",
    "Turkiye'nin baskenti Ankara'dir; Istanbul'da yasiyorum, OpenOffice ve Apache ile.",
    "Bu ontanimli ayar, onizleme penceresinde acar; Impress slayti izgara uzerinde gosterir.\n",
    "c" * 70 + " acar " + "izgara" * 11,
    "s\u0327imdi o\u0308gretmen cok sacma sapan \U0001F600 gunaydin\r\n",
    "",
    " ",
    mixed_text(),
]


def cli_checked(text):
    done = subprocess.run([CLI, "--check-words"], input=text.encode(), capture_output=True)
    assert done.returncode == 0, done.stderr
    return done.stdout.decode()


@pytest.fixture(scope="module")
def checked():
    """Each text as the program checks it; skips where the dictionaries are not installed."""
    try:
        dotaru.deasciify("", check_words=True)
    except RuntimeError as error:
        pytest.skip(str(error))
    return {text: cli_checked(text) for text in TEXTS}


@pytest.mark.parametrize("text", TEXTS, ids=range(len(TEXTS)))
def test_one_text_is_checked_as_the_program_checks_it(checked, text):
    assert dotaru.deasciify(text, check_words=True) == checked[text]
    for size in (1, 7, 4093):
        assert "".join(dotaru.deasciify_chunks(chunks_of(text, size), check_words=True)) == checked[text]


def test_the_check_changes_words_only_when_asked(checked):
    text = TEXTS[0]
    assert dotaru.deasciify(text) == "Çalç ve İmpress, ontanımlı değer ile onizleme acar. ÜRL ve APİ.\n"
    assert checked[text] == "Çalç ve Impress, öntanımlı değer ile önizleme açar. URL ve API.\n"
    assert dotaru.deasciify_batch([text]) == [dotaru.deasciify(text)]


# The workers share the dictionaries: each text still comes out as the single call checks it,
# in its place, whatever the number of threads.
@pytest.mark.parametrize("jobs", [None, 1, 2, 7])
def test_a_checked_batch_equals_the_loop_of_checked_calls(checked, jobs):
    texts = [text for i in range(300) for text in TEXTS[:-1] + [f"{i} cok guzel bir gun"]] + [TEXTS[-1]]
    assert sum(len(text.encode()) for text in texts) > 64 * 1024  # enough for the worker threads
    expected = [dotaru.deasciify(text, check_words=True) for text in texts]
    assert dotaru.deasciify_batch(texts, jobs=jobs, check_words=True) == expected
    assert dotaru.deasciify_batch(TEXTS, jobs=jobs, check_words=True) == [checked[text] for text in TEXTS]


def test_the_checked_file_form_writes_what_the_program_writes(checked, tmp_path):
    source, target = tmp_path / "in.txt", tmp_path / "out.txt"
    source.write_bytes("".join(TEXTS).encode() * 2000)  # several reads of 1 MiB
    assert source.stat().st_size > 2 * 2**20
    dotaru.deasciify_file(source, target, check_words=True)
    program = subprocess.run([CLI, "--check-words", str(source)], capture_output=True)
    assert target.read_bytes() == program.stdout
    # Stopped by invalid UTF-8: the text before it, checked, as the program writes it.
    source.write_bytes(TEXTS[0].encode() * 3 + b"\xff acar")
    with pytest.raises(ValueError, match="invalid UTF-8 at byte offset"):
        dotaru.deasciify_file(source, target, check_words=True)
    program = subprocess.run([CLI, "--check-words", str(source)], capture_output=True)
    assert program.returncode == 2
    assert target.read_bytes() == program.stdout == checked[TEXTS[0]].encode() * 3


CALLS = """
import dotaru
for call in (lambda: dotaru.deasciify("acar", check_words=True),
             lambda: dotaru.deasciify_batch(["acar"] * 50000, jobs=3, check_words=True),
             lambda: dotaru.deasciify_chunks(["acar"], check_words=True),
             lambda: dotaru.deasciify_file("in", "out", check_words=True)):
    try:
        call()
    except RuntimeError as error:
        print(error)
print(dotaru.deasciify("cok"), dotaru.deasciify_batch([], check_words=True))
"""


def hidden_dictionaries(command):
    """The command where the system's spelling dictionaries cannot be seen: in a mount namespace
    of its own, an empty folder over each folder they are looked for in."""
    folders = ["/usr/share/hunspell", "/usr/local/share/hunspell", "/usr/share/myspell", "/usr/share/myspell/dicts"]
    hide = "".join(f'[ -d {folder} ] && {{ mount -t tmpfs none {folder} || exit 99; }}; ' for folder in folders)
    return ["unshare", "--map-root-user", "--mount", "sh", "-c", hide + 'exec "$@"', "sh"] + command


def test_missing_dictionaries_raise_the_reason_and_the_command_exits_3(tmp_path):
    if not shutil.which("unshare") or subprocess.run(hidden_dictionaries(["true"]), capture_output=True).returncode:
        pytest.skip("no mount namespace for this user")
    env = dict(module_environment())
    env.pop("DICPATH", None)
    reason = "The Turkish spelling dictionary is not installed (package hunspell-tr)."
    run = subprocess.run(
        hidden_dictionaries([sys.executable, "-c", CALLS]), capture_output=True, text=True, env=env, cwd=tmp_path
    )
    assert run.returncode == 0, run.stderr
    assert run.stdout.splitlines() == [reason] * 4 + ["çok []"]
    ours = subprocess.run(
        hidden_dictionaries([sys.executable, "-m", "dotaru", "--check-words"]),
        input="acar", capture_output=True, text=True, env=env, cwd=tmp_path,
    )
    theirs = subprocess.run(
        hidden_dictionaries([CLI, "--check-words"]), input="acar", capture_output=True, text=True, env=env
    )
    assert (theirs.returncode, theirs.stdout) == (3, "")
    assert theirs.stderr == f"dotaru-deasciify: --check-words is not available: {reason}\n"
    expected = (3, "", theirs.stderr.replace("dotaru-deasciify", "python -m dotaru"))
    assert (ours.returncode, ours.stdout, ours.stderr) == expected


# The frequency list is read from the package's own data folder, as the pattern table is.
def test_a_missing_frequency_list_raises_the_reason(tmp_path):
    package = pathlib.Path(dotaru.__file__).parent
    ignore = shutil.ignore_patterns("Dotaru_DotaruCore.bundle", "__pycache__")
    shutil.copytree(package, tmp_path / "dotaru", symlinks=True, ignore=ignore)
    bundle = tmp_path / "dotaru" / "Dotaru_DotaruCore.bundle"
    bundle.mkdir()
    shutil.copy(package / "Dotaru_DotaruCore.bundle" / "turkish-patterns.bin", bundle)
    env = dict(os.environ, PYTHONPATH=str(tmp_path))
    run = subprocess.run([sys.executable, "-c", CALLS], capture_output=True, text=True, env=env, cwd=tmp_path)
    assert run.returncode == 0, run.stderr
    lines = run.stdout.splitlines()
    assert lines[4:] == ["çok []"]
    if lines[0].startswith("The "):
        pytest.skip(lines[0])  # a dictionary is missing: that reason comes first
    reason = "Dotaru's word-frequency list is missing: turkish-word-frequencies.bin missing from the DotaruCore bundle"
    assert lines[:4] == [reason] * 4
    command = subprocess.run(
        [sys.executable, "-m", "dotaru", "--check-words"],
        input="acar", capture_output=True, text=True, env=env, cwd=tmp_path,
    )
    message = f"python -m dotaru: --check-words is not available: {reason}\n"
    assert (command.returncode, command.stdout, command.stderr) == (3, "", message)


# Without check_words nothing of the check is loaded: the frequency list, mapped when it is,
# is not among the process's mappings until a call asks for the check.
def test_the_check_is_loaded_only_when_a_call_asks_for_it(tmp_path):
    script = """
import dotaru
def mapped():
    with open("/proc/self/maps") as maps:
        return "turkish-word-frequencies.bin" in maps.read()
open("in", "w").write("cok guzel")
dotaru.deasciify("cok"); dotaru.deasciify_batch(["cok"] * 50000); dotaru.deasciify_file("in", "out")
"".join(dotaru.deasciify_chunks(["cok"]))
print(mapped())
try:
    dotaru.deasciify("cok", check_words=True)
    print(mapped())
except RuntimeError as error:
    print(error)
"""
    if not os.path.exists("/proc/self/maps"):
        pytest.skip("no /proc/self/maps")
    env = module_environment()
    run = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, env=env, cwd=tmp_path)
    assert run.returncode == 0, run.stderr
    before, after = run.stdout.splitlines()
    if after not in ("True", "False"):
        pytest.skip(after)
    assert (before, after) == ("False", "True")
