#!/usr/bin/env python3
"""Scores the deasciifier with and without the word check against the original text.
  score.py NAME ORIGINAL EXACT CHECKED
The three texts have the same characters but for the accents. A word is a run of letters of
the original; it is right when every letter matches. Prints one line of figures per corpus."""
import re
import sys
import unicodedata

WORD = re.compile(r"[^\W\d_]+")
DECIDED = set("cgiosuCGIOSUçğıöşüÇĞİÖŞÜ")


def main():
    name, original, exact, checked = sys.argv[1:5]
    o = unicodedata.normalize("NFC", open(original, encoding="utf-8").read())
    e = unicodedata.normalize("NFC", open(exact, encoding="utf-8").read())
    c = unicodedata.normalize("NFC", open(checked, encoding="utf-8").read())
    if not (len(o) == len(e) == len(c)):
        sys.exit(f"{name}: the texts do not line up ({len(o)}, {len(e)}, {len(c)} characters)")
    words = right_e = right_c = fixed = broken = 0
    letters = letters_e = letters_c = 0
    for m in WORD.finditer(o):
        a, b = m.span()
        ow, ew, cw = o[a:b], e[a:b], c[a:b]
        words += 1
        for x, y, z in zip(ow, ew, cw):
            if x in DECIDED:
                letters += 1
                letters_e += x == y
                letters_c += x == z
        ok_e, ok_c = ew == ow, cw == ow
        right_e += ok_e
        right_c += ok_c
        fixed += ok_c and not ok_e
        broken += ok_e and not ok_c
    err_e, err_c = words - right_e, words - right_c
    print(f"{name:8} words {words:7}  right: exact {100 * right_e / words:6.2f}%  checked {100 * right_c / words:6.2f}%"
          f"  | errors {err_e:6} -> {err_c:6} ({100 * err_c / max(err_e, 1):5.1f}%)"
          f"  | fixed {fixed:5}  broken {broken:4} ({1000 * broken / max(right_e, 1):.2f} per 1000 right)"
          f"  | c-g-i-o-s-u letters right: {100 * letters_e / letters:6.3f}% -> {100 * letters_c / letters:6.3f}%")


if __name__ == "__main__":
    main()
