#!/usr/bin/env python3
"""Turns Turkish sources into plain text for the word-check measurement, one paragraph a line.
  extract.py mo FILE...          translations of message catalogues (untranslated ones skipped)
  extract.py xml FILE...         text of Mallard, DocBook, XHTML or LibreOffice help pages,
                                 without code, commands and file names
  extract.py strings FILE...     values of Fluent (.ftl), .properties and .dtd files
Each distinct line is written once; lines that read as English (two of its commonest words)
are left out."""
import gettext
import html
import re
import sys

SEEN = set()
# Lines left in English (untranslated paragraphs of a help page) are no Turkish text to score.
ENGLISH = set("the is are and of to in on for if you your this that with can be or it an".split())


def is_english(text):
    return sum(w.lower() in ENGLISH for w in re.findall(r"[A-Za-z]+", text)) >= 2


def emit(text):
    text = re.sub(r"\s+", " ", text).strip()
    if len(text) >= 2 and text not in SEEN and not is_english(text):
        SEEN.add(text)
        print(text)


def clean_message(s):
    s = re.sub(r"<[^>]*>", " ", s)
    s = html.unescape(s)
    s = re.sub(r"%(\d+\$)?[-#0 +']*\d*(\.\d+)?[hlLqjzt]*[diouxXeEfgGcspn%]|%\([^)]*\)[a-z]", " ", s)
    s = re.sub(r"\{[^}]*\}", " ", s)
    s = re.sub(r"_(?=\w)|&(?=\w)", "", s)
    return s


def mo(paths):
    for path in paths:
        with open(path, "rb") as f:
            catalogue = gettext.GNUTranslations(f)
        for key, value in catalogue._catalog.items():
            msgid = key[0] if isinstance(key, tuple) else key
            if msgid == "" or value == msgid:
                continue
            for line in value.split("\n"):
                emit(clean_message(line))


CODE = r"code|cmd|sys|file|input|output|screen|var|userinput|computeroutput|filename|command|literal|pre|tt|kbd|bookmark_value|ahelp|embedvar|switchinline|caseinline|defaultinline|image|link"
BLOCK = r"p|para|title|item|td|th|li|h[1-6]|desc|paragraph|entry|caption|note|tip|listitem|dt|dd|section|page|div"


def xml(paths):
    for path in paths:
        s = open(path, encoding="utf-8", errors="replace").read()
        s = re.sub(r"<!--.*?-->", " ", s, flags=re.S)
        s = re.sub(r"<(info|credit|license|revision|desc|meta|head|script|style)\b.*?</\1>", " ", s, flags=re.S)
        s = re.sub(r"<(%s)\b[^>]*>.*?</\1>" % CODE, " ", s, flags=re.S)
        s = re.sub(r"</?(%s)\b[^>]*>" % BLOCK, "\n", s)
        s = re.sub(r"<[^>]*>", "", s)
        for line in html.unescape(s).split("\n"):
            emit(line)


def strings(paths):
    for path in paths:
        for line in open(path, encoding="utf-8", errors="replace"):
            if path.endswith(".dtd"):
                m = re.match(r'\s*<!ENTITY\s+\S+\s+"(.*)">', line)
            else:
                m = re.match(r"\s*[\w.-]+\s*=\s*(.*)", line) or re.match(r"\s+\.[\w-]+\s*=\s*(.*)", line)
            if m:
                value = re.sub(r"\{[^}]*\}", " ", m.group(1))
                emit(clean_message(value.replace("\\n", " ")))


if __name__ == "__main__":
    {"mo": mo, "xml": xml, "strings": strings}[sys.argv[1]](sys.argv[2:])
