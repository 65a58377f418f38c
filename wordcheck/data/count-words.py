#!/usr/bin/env python3
"""Counts the Turkish words of texts: message catalogues (--mo LIST: a file naming .mo files,
whose translations are read) or plain text files (--text FILE...). Writes "word<TAB>count" lines,
most frequent first, words lower-cased under Turkish rules. A word is a run of letters; after an
apostrophe comes a suffix (Türkiye'nin), which is not counted; words with a capital after the
first letter (acronyms, CamelCase) are not counted either. Mnemonic marks, format
directives and markup are taken out of translations first."""
import argparse
import collections
import gettext
import re
import sys

WORD = re.compile(r"[^\W\d_]+(?:['’ʼ][^\W\d_]+)?")
FLIPPABLE = set("cgiosuçğıöşü")
CLEAN = [
    (re.compile(r"<[^>]*>"), " "),                  # markup
    (re.compile(r"&[a-z]+;|&#\d+;"), " "),          # entities
    (re.compile(r"%(\d+\$)?[-#0 +']*\d*(\.\d+)?[hlLqjzt]*[diouxXeEfgGcspn%]|%\([^)]*\)[a-z]"), " "),
    (re.compile(r"\{[^}]*\}"), " "),                # {0}, {name}
    (re.compile(r"\\[ntr]"), " "),
    (re.compile(r"_(?=\w)|&(?=\w)"), ""),          # mnemonics: _Aç, &Aç
]


def lower_turkish(word):
    return word.replace("I", "ı").replace("İ", "i").lower()


def count_text(text, counts):
    for match in WORD.finditer(text):
        stem = re.split(r"['’ʼ]", match.group(0))[0]
        # A capital after the first letter (URI, IPC, GÇ, CamelCase): lower-casing it under Turkish
        # rules would make a word no one writes (ıpc).
        if len(stem) < 2 or any(c.isupper() for c in stem[1:]):
            continue
        word = lower_turkish(stem)
        if FLIPPABLE.intersection(word):
            counts[word] += 1


def translations(path):
    with open(path, "rb") as f:
        catalogue = gettext.GNUTranslations(f)
    for key, value in catalogue._catalog.items():
        if key == "" or (isinstance(key, str) and key == ""):
            continue  # the header
        yield value


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mo", help="a file naming .mo files, one a line")
    parser.add_argument("--text", nargs="*", default=[])
    parser.add_argument("--min-count", type=int, default=1)
    args = parser.parse_args()
    counts = collections.Counter()
    if args.mo:
        for path in open(args.mo, encoding="utf-8").read().split():
            for value in translations(path):
                for clean, by in CLEAN:
                    value = clean.sub(by, value)
                count_text(value, counts)
    for path in args.text:
        count_text(open(path, encoding="utf-8", errors="replace").read(), counts)
    for word, n in sorted(counts.items(), key=lambda item: (-item[1], item[0])):
        if n >= args.min_count:
            sys.stdout.write(f"{word}\t{n}\n")


if __name__ == "__main__":
    main()
