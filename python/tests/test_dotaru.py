import os
import pathlib
import shutil
import subprocess
import sys
import threading

import pytest

import dotaru

CASES_FILE = os.environ["DOTARU_TEST_CASES"]
CLI = os.environ["DOTARU_CLI"]


def checked_cases():
    with open(CASES_FILE, encoding="utf-8", newline="") as cases:
        return [tuple(line.rstrip("\n").split("\t", 1)) for line in cases if "\t" in line]


# Every kind of character a corpus brings: Turkish and other letters, decomposed letters whose
# combining mark a chunk boundary may cut off, emoji, line ends of both kinds.
def mixed_text():
    extras = "Gunaydin o\u0308gretmenim, s\u0327imdi cok mutluyum \U0001F600 ışık çağ naïve\r\n"
    return "\n".join(case[0] for case in checked_cases()) + "\n" + extras


# Larger than a read of the file form (1 MiB) and many batches of the stream.
@pytest.fixture(scope="module")
def large_text():
    text = mixed_text()
    return text * (3 * 2**20 // len(text.encode()) // 2 + 1)


@pytest.mark.parametrize("given, expected", checked_cases())
def test_deasciifies_every_checked_case(given, expected):
    assert dotaru.deasciify(given) == expected


@pytest.mark.parametrize(
    "call, expected",
    [
        (lambda: dotaru.asciify("Işık çağ ÖZGÜR şüphe İstanbul"), "Isik cag OZGUR suphe Istanbul"),
        (lambda: dotaru.asciify(""), ""),
        (lambda: dotaru.deasciify(""), ""),
        (lambda: dotaru.correct_word("gun", "iyi ", " "), "gün"),
        (lambda: dotaru.correct_word("omer"), "ömer"),
        (lambda: dotaru.correct_word(word="nasilsin", right=" omer"), "nasılsın"),
    ],
)
def test_asciifies_and_corrects_one_word(call, expected):
    assert call() == expected


def run_cli(path):
    return subprocess.run([CLI, str(path)], capture_output=True)


def test_the_file_form_writes_what_the_program_writes(tmp_path, large_text):
    source, target = tmp_path / "in.txt", tmp_path / "out.txt"
    source.write_bytes(large_text.encode())
    assert len(large_text.encode()) > 2**20
    dotaru.deasciify_file(source, str(target))
    written = target.read_bytes()
    assert written == dotaru.deasciify(large_text).encode()
    assert written == run_cli(source).stdout


@pytest.mark.parametrize(
    "good, bad",
    [
        ("nasilsin omer ".encode() * 80000, b"\xff devam"),  # after the first read (1 MiB)
        ("cok guzel".encode(), b"\xc3"),  # a sequence the end of the file cuts
        (b"", b"\x80"),
    ],
    ids=["after-a-read", "cut-at-the-end", "first-byte"],
)
def test_invalid_utf8_stops_the_file_form_where_the_program_stops(tmp_path, good, bad):
    source, target = tmp_path / "in.txt", tmp_path / "out.txt"
    source.write_bytes(good + bad)
    message = f"{source}: invalid UTF-8 at byte offset {len(good)}; the output stops before it"
    with pytest.raises(ValueError) as raised:
        dotaru.deasciify_file(source, target)
    assert str(raised.value) == message
    cli = run_cli(source)
    assert cli.returncode == 2 and message in cli.stderr.decode()
    assert target.read_bytes() == cli.stdout == dotaru.deasciify(good.decode()).encode()


def test_the_file_form_names_the_file_it_cannot_open(tmp_path):
    (tmp_path / "in.txt").write_text("cok")
    with pytest.raises(FileNotFoundError) as raised:
        dotaru.deasciify_file(tmp_path / "missing.txt", tmp_path / "out.txt")
    assert raised.value.filename == str(tmp_path / "missing.txt")
    with pytest.raises(IsADirectoryError) as raised:
        dotaru.deasciify_file(tmp_path / "in.txt", tmp_path)
    assert raised.value.filename == str(tmp_path)


def test_the_file_form_refuses_to_write_over_its_source(tmp_path):
    source = tmp_path / "in.txt"
    source.write_text("cok guzel")
    (tmp_path / "link.txt").symlink_to(source)
    for target in (source, tmp_path / "link.txt", tmp_path / "." / "in.txt"):
        with pytest.raises(ValueError, match="the target is the source file"):
            dotaru.deasciify_file(source, target)
    assert source.read_text() == "cok guzel"


def chunks_of(text, size):
    return (text[i : i + size] for i in range(0, len(text), size))


@pytest.mark.parametrize("size", [1, 2, 7, 4093])
def test_chunks_join_to_the_whole_text_deasciified(size):
    text = mixed_text() * 3
    assert "".join(dotaru.deasciify_chunks(chunks_of(text, size))) == dotaru.deasciify(text)


def test_chunks_of_a_large_text_come_in_pieces_that_join_to_the_whole(large_text):
    pieces = list(dotaru.deasciify_chunks(large_text.splitlines(keepends=True)))
    assert len(pieces) > 1 and all(pieces)
    assert "".join(pieces) == dotaru.deasciify(large_text)
    assert list(dotaru.deasciify_chunks([])) == []
    assert list(dotaru.deasciify_chunks(["", ""])) == []


# One stream is never entered twice at once: here its own chunks ask it for more.
def test_an_iterator_refuses_to_be_entered_while_it_runs():
    def chunks():
        yield "cok "
        yield next(pieces)

    pieces = dotaru.deasciify_chunks(chunks())
    with pytest.raises(ValueError, match="already running"):
        list(pieces)


@pytest.mark.parametrize(
    "call",
    [
        lambda: dotaru.deasciify(b"nasilsin"),
        lambda: dotaru.deasciify(None),
        lambda: dotaru.asciify(12),
        lambda: dotaru.correct_word("gun", 3),
        lambda: dotaru.correct_word(["gun"]),
        lambda: dotaru.deasciify_file(5, "out.txt"),
        lambda: dotaru.deasciify_chunks(5),
        lambda: list(dotaru.deasciify_chunks(["cok ", b"guzel"])),
    ],
)
def test_other_types_than_text_raise_type_error(call):
    with pytest.raises(TypeError):
        call()


@pytest.mark.parametrize(
    "call",
    [
        lambda: dotaru.deasciify("cok \udc80"),
        lambda: dotaru.asciify("\ud800"),
        lambda: dotaru.correct_word("gun", right="\udc80"),
        lambda: list(dotaru.deasciify_chunks(["cok ", "\udc80"])),
    ],
)
def test_text_that_utf8_cannot_hold_raises_unicode_error(call):
    with pytest.raises(UnicodeEncodeError):
        call()


# Imported from a folder without the pattern data, the module raises what the program prints.
@pytest.mark.parametrize(
    "bundle, message",
    [
        (None, "unable to find bundle named Dotaru_DotaruCore"),
        ("empty", "turkish-patterns.bin missing from the DotaruCore bundle"),
    ],
)
def test_a_missing_pattern_table_raises_the_programs_message(tmp_path, bundle, message):
    package = pathlib.Path(dotaru.__file__).parent
    ignore = shutil.ignore_patterns("Dotaru_DotaruCore.bundle", "__pycache__")
    shutil.copytree(package, tmp_path / "dotaru", symlinks=True, ignore=ignore)
    if bundle:
        (tmp_path / "dotaru" / "Dotaru_DotaruCore.bundle").mkdir()
    script = """
import dotaru
print(dotaru.asciify("çağ"))
for call in (lambda: dotaru.deasciify("cok"), lambda: dotaru.correct_word("cok"),
             lambda: dotaru.deasciify_chunks(["cok"]), lambda: dotaru.deasciify_file("in", "out"),
             lambda: dotaru.deasciify_batch(["cok"])):
    try:
        call()
    except RuntimeError as error:
        print(error)
print(dotaru.deasciify_batch([]))
"""
    env = dict(os.environ, PYTHONPATH=str(tmp_path))
    run = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, env=env, cwd=tmp_path)
    assert run.returncode == 0, run.stderr
    assert run.stdout.splitlines() == ["cag"] + [message] * 5 + ["[]"]
    command = subprocess.run(
        [sys.executable, "-m", "dotaru"], input="cok", capture_output=True, text=True, env=env, cwd=tmp_path
    )
    assert (command.returncode, command.stdout, command.stderr) == (1, "", message + "\n")


# The calls leave the interpreter lock while they work: two threads at once finish, each with
# the result one thread alone gets.
def test_two_threads_deasciify_at_once(tmp_path, large_text):
    expected = dotaru.deasciify(large_text)
    source = tmp_path / "in.txt"
    source.write_bytes(large_text.encode())
    results = {}
    calls = {
        "text": lambda: dotaru.deasciify(large_text),
        "file": lambda: dotaru.deasciify_file(source, tmp_path / "out.txt") or (tmp_path / "out.txt").read_bytes().decode(),
        "chunks": lambda: "".join(dotaru.deasciify_chunks(chunks_of(large_text, 10000))),
    }
    threads = [threading.Thread(target=lambda n=n, c=c: results.__setitem__(n, c())) for n, c in calls.items()]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join(timeout=120)
    assert not any(thread.is_alive() for thread in threads)
    assert results == {name: expected for name in calls}
