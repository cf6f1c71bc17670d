#!/usr/bin/python3
"""The end-to-end test's own count of a diary's figures, from the rows sqlite3 prints as JSON on standard
input: days written, words and characters, every day's words. A word is a segment between Unicode word
boundaries (UAX #29, the regex module's WORD mode) that holds a letter or a digit; a character is a code
point other than a paragraph end; a day is written when it holds a character that is not white space."""
import json
import sys

import regex

WORD_BOUNDARY = regex.compile(r"(?wV1)\b")
LETTER_OR_DIGIT = regex.compile(r"[\p{L}\p{N}]")


def words_of(text):
    return sum(1 for segment in WORD_BOUNDARY.split(text) if LETTER_OR_DIGIT.search(segment))


def main():
    days = {}
    for row in json.load(sys.stdin):
        days.setdefault(row["curday"], []).append(row["strdata"] or "")
    written = words = characters = 0
    for texts in days.values():
        text = "".join(texts)
        if not text.strip():
            continue
        written += 1
        # Paragraphs are counted one by one: a paragraph end is a word boundary.
        words += sum(words_of(paragraph) for paragraph in text.split("\r"))
        characters += len(text.replace("\r", "").replace("\n", ""))
    print(f"{written} {words} {characters}")


main()
