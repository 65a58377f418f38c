import threading

import pytest

import dotaru
from test_dotaru import checked_cases, mixed_text

# Every kind of text the single call takes: empty, ASCII, already Turkish, decomposed letters,
# emoji and other scripts, line ends, and one past the size the engine converts in batches.
KINDS = (
    [given for given, _ in checked_cases()]
    + ["", " ", "cok", "ışık çağ", "s\u0327imdi o\u0308gretmen", "\U0001F600 gunaydin", "日本 cok", "a\r\nb\n"]
    + [mixed_text() * (300 * 1024 // len(mixed_text()) + 1)]
)


@pytest.mark.parametrize("jobs", [None, 1, 2, 7, 64])
@pytest.mark.parametrize(
    "texts",
    [
        KINDS,
        # Enough bytes for the worker threads, in many blocks.
        [text for _ in range(40) for text in KINDS[:-1]] * 20,
        ["nasilsin omer"] * 5000 + ["ılık su"] + ["çok"] * 3,
    ],
    ids=["each-kind", "many-threaded", "widths"],
)
def test_a_batch_equals_the_loop_of_single_calls(texts, jobs):
    assert dotaru.deasciify_batch(texts, jobs=jobs) == [dotaru.deasciify(t) for t in texts]


def test_a_batch_takes_any_sequence_or_iterable_and_returns_a_list_of_str():
    class Text(str):
        pass

    texts = ("cok", Text("guzel"), "")
    for given in (texts, list(texts), iter(texts), (t for t in texts)):
        result = dotaru.deasciify_batch(given)
        assert result == ["çok", "güzel", ""]
        assert type(result) is list and all(type(r) is str for r in result)
    assert dotaru.deasciify_batch([]) == []


@pytest.mark.parametrize(
    "texts, error, message",
    [
        (["cok", b"guzel"], TypeError, r"texts\[1\] is bytes"),
        (["cok"] * 50000 + [None, 5], TypeError, r"texts\[50000\] is NoneType"),
        (["cok", 5, "\udc80"], TypeError, r"texts\[1\] is int"),
        (["cok", "\udc80", 5], UnicodeEncodeError, "surrogates not allowed"),
        (5, TypeError, "takes a sequence of str, not int"),
    ],
    ids=["bytes", "late-in-a-large-batch", "type-first", "surrogate-first", "not-a-sequence"],
)
def test_a_batch_raises_what_the_loop_raises_first(texts, error, message):
    with pytest.raises(error, match=message):
        dotaru.deasciify_batch(texts)
    if not isinstance(texts, int):
        with pytest.raises(error):
            [dotaru.deasciify(t) for t in texts]


@pytest.mark.parametrize("jobs", [0, -1])
def test_a_batch_needs_one_job_at_least(jobs):
    with pytest.raises(ValueError, match="jobs of 1 or more"):
        dotaru.deasciify_batch(["cok"], jobs=jobs)


# The workers read the texts without the interpreter lock: a list that another thread changes
# meanwhile (each text replaced by an equal new one, the old one freed) leaves the result as
# the list was when the call began.
def test_a_batch_keeps_its_texts_while_another_thread_replaces_them():
    texts = ["".join(["cok guzel bir gun ", str(i)]) for i in range(200000)]
    expected = [dotaru.deasciify(t) for t in texts]
    stop = threading.Event()

    def replace():
        while not stop.is_set():
            for i in range(0, len(texts), 7):
                texts[i] = "".join(list(texts[i]))

    replacer = threading.Thread(target=replace)
    replacer.start()
    try:
        results = [dotaru.deasciify_batch(texts) for _ in range(3)]
    finally:
        stop.set()
        replacer.join()
    assert all(result == expected for result in results)


def test_two_batches_at_once_each_get_their_own_result():
    inputs = {name: [f"{name} cok guzel {i}" for i in range(60000)] for name in ("bir", "iki")}
    results = {}
    threads = [
        threading.Thread(target=lambda n=n, t=t: results.__setitem__(n, dotaru.deasciify_batch(t, jobs=3)))
        for n, t in inputs.items()
    ]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join(timeout=120)
    assert results == {name: [dotaru.deasciify(t) for t in texts] for name, texts in inputs.items()}
