"""Turkish letters for ASCII-typed Turkish text: "nasilsin omer" becomes "nasılsın ömer".

deasciify(text) for one text, deasciify_batch(texts) for many at once on every processor,
asciify(text) the other way, correct_word(word, left, right) for one word in its context, and
deasciify_file and deasciify_chunks for texts of any size. `python -m dotaru` is the command
dotaru-deasciify. Long texts and batches are converted without the interpreter lock, so threads
and process pools scale. The deasciifying calls take check_words=True for the word check of
dotaru-deasciify --check-words (the system's hunspell-tr and hunspell-en-us dictionaries and a
word-frequency list, loaded by the first call that asks for them).

The pattern data is read from where the module is installed: inside the package (a wheel), or
the data folder of dotaru-deasciify under the same prefix (the Debian package).
"""

from dotaru._dotaru import (
    DeasciifyIterator,
    __version__,
    asciify,
    correct_word,
    deasciify,
    deasciify_batch,
    deasciify_chunks,
    deasciify_file,
)

__all__ = [
    "DeasciifyIterator",
    "__version__",
    "asciify",
    "correct_word",
    "deasciify",
    "deasciify_batch",
    "deasciify_chunks",
    "deasciify_file",
]
