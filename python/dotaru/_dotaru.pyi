"""The Dotaru engine, as the dotaru package holds it."""

import os
from collections.abc import Iterable, Iterator, Sequence

__version__: str

def deasciify(text: str, *, check_words: bool = False) -> str:
    """The text with c, g, i, o, s and u turned into ç, ğ, ı, ö, ş and ü where they belong.

    check_words=True: each word also checked as dotaru-deasciify --check-words checks it.
    """

def deasciify_batch(texts: Sequence[str], jobs: int | None = None, *, check_words: bool = False) -> list[str]:
    """[deasciify(t, check_words=check_words) for t in texts], on jobs threads.

    By default one thread for each processor.
    """

def asciify(text: str) -> str:
    """The text with ç ğ ı İ ö ş ü (and capitals) replaced by c g i I o s u."""

def correct_word(word: str, left: str = "", right: str = "") -> str:
    """The word deasciified, the text left and right of it taken as its context."""

_Path = str | bytes | os.PathLike[str] | os.PathLike[bytes]

def deasciify_file(source: _Path, target: _Path, *, check_words: bool = False) -> None:
    """Writes the UTF-8 file source deasciified to the file target, as dotaru-deasciify does."""

def deasciify_chunks(chunks: Iterable[str], *, check_words: bool = False) -> DeasciifyIterator:
    """An iterator over the deasciified text of an iterable of str chunks."""

def run_command(arguments: Sequence[bytes], program: str) -> int:
    """Runs dotaru-deasciify with the arguments; returns the exit status."""

class DeasciifyIterator(Iterator[str]):
    """The iterator deasciify_chunks returns: str pieces of the text."""

    def __iter__(self) -> DeasciifyIterator: ...
    def __next__(self) -> str: ...
