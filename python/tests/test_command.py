import os
import re
import subprocess
import sys

import pytest

from conftest import module_environment
from test_dotaru import mixed_text

CLI = os.environ["DOTARU_CLI"]
PROGRAM = "python -m dotaru"


def run(command, arguments, stdin, cwd, stdout=None):
    with open(stdout or os.devnull, "wb") as sink:
        done = subprocess.run(
            command + arguments,
            input=stdin,
            stdout=sink if stdout else subprocess.PIPE,
            stderr=subprocess.PIPE,
            cwd=cwd,
            env=module_environment(),
        )
    return done.returncode, done.stdout, done.stderr


@pytest.fixture
def files(tmp_path):
    (tmp_path / "a.txt").write_bytes("cok gu".encode())
    (tmp_path / "b.txt").write_bytes("zel\nnasilsin omer\n".encode())
    (tmp_path / "bad.txt").write_bytes("Istanbul'da yasiyorum ".encode() * 70000 + b"\xe2\x28\xa1 devam")
    (tmp_path / "cut.txt").write_bytes("cok guzel \xc3".encode("latin-1"))
    (tmp_path / "large.txt").write_bytes(mixed_text().encode() * 400)
    (tmp_path / "-x").write_bytes(b"bir gun")
    (tmp_path / "folder").mkdir()
    return tmp_path


# The command and the program, on the same arguments and input: the same output and exit
# status, and the same messages but for the program's name.
@pytest.mark.parametrize(
    "arguments, stdin",
    [
        ([], b"nasilsin omer\n"),
        (["--asciify"], "Nasılsın Ömer? İYİ\n".encode()),
        (["a.txt", "-", "b.txt"], b"bir "),
        (["--jobs", "1", "large.txt"], b""),
        (["--jobs=3", "large.txt", "large.txt"], b""),
        (["--asciify", "large.txt"], b""),
        (["a.txt", "missing.txt", "b.txt"], b""),
        (["a.txt", "folder", "b.txt"], b""),
        (["bad.txt"], b""),
        (["cut.txt"], b""),
        (["-"], b"cok \xff guzel"),
        (["--", "-x"], b""),
        (["-x"], b""),
        (["--frobnicate"], b""),
        (["--jobs", "0"], b""),
        (["--jobs=65"], b""),
        (["--jobs"], b""),
        (["--help"], b""),
        (["--check-words"], b"Calc ve Impress, ontanimli deger ile onizleme acar. URL ve API.\n"),
        (["--check-words", "--jobs", "3", "large.txt", "-"], "Turkiye'nin baskenti".encode()),
        (["--check-words", "bad.txt"], b""),
        (["--check-words", "--asciify"], b"acar"),
        (["--asciify", "--check-words", "missing.txt"], b""),
    ],
)
def test_the_command_does_what_the_program_does(files, arguments, stdin):
    ours = run([sys.executable, "-m", "dotaru"], arguments, stdin, files)
    theirs = run([CLI], arguments, stdin, files)
    assert ours == tuple(
        part if isinstance(part, int) else part.replace(b"dotaru-deasciify", PROGRAM.encode()) for part in theirs
    )


@pytest.mark.parametrize("arguments, stdin", [([], b"cok guzel\n"), (["--help"], b""), (["-"], b"cok \xff")])
def test_the_command_reports_output_it_cannot_write(tmp_path, arguments, stdin):
    status, _, err = run([sys.executable, "-m", "dotaru"], arguments, stdin, tmp_path, stdout="/dev/full")
    assert status == 1
    assert err.decode().startswith(f"{PROGRAM}: cannot write the output: No space left on device")


def test_the_command_names_its_version_and_the_data_it_reads(tmp_path):
    import dotaru

    status, out, _ = run([sys.executable, "-m", "dotaru"], ["--version"], b"", tmp_path)
    assert status == 0
    version, data = out.decode().splitlines()
    assert version == f"{PROGRAM} {dotaru.__version__}"
    assert re.fullmatch(r"pattern data: /.*/Dotaru_DotaruCore\.bundle", data)
    assert os.path.isfile(os.path.join(data.split(": ", 1)[1], "turkish-patterns.bin"))
