#!/usr/bin/env python3
# Writes the RedNotebook test folder with RedNotebook's own storage code (Debian's `rednotebook`
# package, 2.29), so that the month files are exactly what RedNotebook writes. Run it from this folder:
#   python3 make_rednotebook_data.py written-by-rednotebook
import os
import sys

sys.path.insert(0, "/usr/share/rednotebook")
from rednotebook import storage  # noqa: E402
from rednotebook.data import Month  # noqa: E402

DAYS = {
    (2023, 2, 3): {
        "text": "Went to the #beach with Anna.\nSecond line: Grüße, привет, 日本語\n\n  indented **bold** //italic//",
        "Cool Stuff": {"Went to see the pope": None},
        "Ideas": {"Invent an umbrella that folds twice": None, "Another idea": None},
        "work": None,
    },
    (2023, 2, 28): {"text": "Last day of February: #Work, not #FF00FF nor #include nor #123; C#sharp."},
    (2023, 3, 1): {"text": "March begins.\n\n\nThree lines down, a ＃wide tag."},
    (2024, 2, 29): {"text": "A leap day.", "Travel": {"Train to Lyon": None}},
    (2024, 12, 31): {"text": "Year's end: #family #Family #work"},
}


def main(folder):
    os.makedirs(folder, exist_ok=True)
    months = {}
    for (year, month, day), content in DAYS.items():
        key = storage.format_year_and_month(year, month)
        months.setdefault(key, Month(year, month))
        months[key].get_day(day).content = dict(content)
        months[key].edited = True
    storage.save_months_to_disk(months, folder, saveas=True)


if __name__ == "__main__":
    main(sys.argv[1])
