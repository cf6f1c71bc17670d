#!/usr/bin/env bash
# File > Import in the real program, every format: RedNotebook's folder, a Lifeograph diary, Day One's
# export, a Zim journal, another .dry diary, and a source that cannot be read. The merged days are checked
# with sqlite3 on the saved file; then the diary goes out through File > Export as Markdown and comes back
# into an empty diary with the same days and texts. SHOTS=<folder> keeps a screenshot of every preview.
source "$(dirname "$0")/e2e_lib.sh"

DATA="$(cd "$(dirname "$0")/../import/data" && pwd)"
diary="$WORK/mine.dry"
make_diary "$diary" <<'SQL'
INSERT INTO KeyGroups VALUES (0, 'Main text', 0), (1, 'Urgent', 1), (2, 'Special', 2);
INSERT INTO Diary VALUES ('2023-02-03', 1, 'My own words about the beach.' || char(13), 0);
INSERT INTO Diary VALUES ('2022-01-01', 1, 'An older day.' || char(13), 0);
SQL
mkdir -p "$WORK/zim/Journal/2024/03"
printf 'Content-Type: text/x-zim-wiki\nWiki-Format: zim 0.6\n\n====== Tuesday 05 Mar 2024 ======\nA Zim page.\n' \
  >"$WORK/zim/Journal/2024/03/05.txt"
other="$WORK/other.dry"
make_diary "$other" <<'SQL'
INSERT INTO KeyGroups VALUES (0, 'Main text', 0), (1, 'Urgent', 1), (2, 'Special', 2);
INSERT INTO Diary VALUES ('2021-06-01', 1, 'Urgent', 1), ('2021-06-01', 2, ' words from another diary.' || char(13), 0);
SQL

start_veldrin "$diary"
frame="$(wait_window 'mine\.dry$')"
shot=0

# Opens File > Import, picks the format by its first letter, types the source, reads it (Enter), keeps a
# screenshot, and imports (Enter again) unless told "keep" to stop at the preview.
import_from() {
  local letter="$1" source="$2" then="${3:-import}"
  focus "$frame"
  xdotool key alt+f
  sleep 0.3
  xdotool key i
  local dialog
  dialog="$(wait_window '^Import$')"
  focus "$dialog"
  xdotool key "$letter"
  xdotool key alt+r
  xdotool type --delay 5 "$source"
  xdotool key Return
  sleep 1.5
  shot=$((shot + 1))
  [ -n "${SHOTS:-}" ] && import -window root "$SHOTS/import-$shot.png"
  if [ "$then" = keep ]; then xdotool key Escape; else xdotool key Return; fi
  for _ in $(seq 1 50); do xdotool search --onlyvisible --name '^Import$' >/dev/null 2>&1 || return 0; sleep 0.1; done
  fail "the Import dialog stayed open after $source"
}

day_text() {
  sqlite3 "$1" "SELECT replace(group_concat(strdata, ''), char(13), '|') FROM (SELECT strdata FROM Diary WHERE curday = '$2' ORDER BY code)"
}

import_from l "$DATA/lifeograph/encrypted.diary" keep
[ "$(window_name "$frame")" = "$diary" ] || fail "a source that cannot be read changed the diary: $(window_name "$frame")"

import_from r "$DATA/rednotebook/written-by-rednotebook"
import_from l "$DATA/lifeograph/written-by-lifeograph.diary"
import_from d "$DATA/dayone/Journal.json"
import_from m "$WORK/zim"
import_from v "$other"
[ "$(window_name "$frame")" = "$diary*" ] || fail "title after importing: $(window_name "$frame")"
focus "$frame"
xdotool key ctrl+s
for _ in $(seq 1 50); do [ "$(window_name "$frame")" = "$diary" ] && break; sleep 0.1; done
[ "$(window_name "$frame")" = "$diary" ] || fail "title after saving: $(window_name "$frame")"

[ "$(day_text "$diary" 2022-01-01)" = "An older day.|" ] || fail "a day of this diary changed: $(day_text "$diary" 2022-01-01)"
both="$(day_text "$diary" 2023-02-03)"
case "$both" in
  "My own words about the beach.|—— The other version, from RedNotebook (written-by-rednotebook) ——|Went to the #beach with Anna.|"*) ;;
  *) fail "the day on both sides: $both" ;;
esac
# Both RedNotebook and Lifeograph have the leap day: the second import keeps both texts too.
case "$(day_text "$diary" 2024-02-29)" in
  "A leap day.||Travel: Train to Lyon|—— The other version, from Lifeograph (written-by-lifeograph.diary) ——|Leap day|"*) ;;
  *) fail "the leap day: $(day_text "$diary" 2024-02-29)" ;;
esac
case "$(day_text "$diary" 2023-11-14)" in "Seed: a walk by the river|"*"Evening|"*) ;; *) fail "Lifeograph day: $(day_text "$diary" 2023-11-14)" ;; esac
case "$(day_text "$diary" 2023-07-15)" in "# Harbour walk||Breakfast by the water."*) ;; *) fail "Day One day: $(day_text "$diary" 2023-07-15)" ;; esac
[ "$(day_text "$diary" 2024-03-05)" = "A Zim page.|" ] || fail "Zim day: $(day_text "$diary" 2024-03-05)"
[ "$(day_text "$diary" 2021-06-01)" = "Urgent words from another diary.|" ] || fail ".dry day: $(day_text "$diary" 2021-06-01)"
[ "$(sqlite3 "$diary" "SELECT keyid FROM Diary WHERE curday = '2021-06-01' AND code = 1")" = "1" ] || fail "the other diary's theme"
[ "$(sqlite3 "$diary" "SELECT count(*) FROM KeyGroups WHERE name IN ('beach', 'Travel', 'Ideas')")" = "3" ] || fail "themes"

# Out as Markdown, back into an empty diary.
xdotool key alt+f
sleep 0.3
xdotool key e
export_dialog="$(wait_window '^Export$')"
focus "$export_dialog"
xdotool key Return
save="$(wait_window 'Export|Save')"
focus "$save"
xdotool type --delay 5 "$WORK/out.md"
xdotool key Return
for _ in $(seq 1 50); do [ -s "$WORK/out.md" ] && break; sleep 0.1; done
[ -s "$WORK/out.md" ] || fail "no Markdown export"
focus "$frame"
xdotool key ctrl+n
for _ in $(seq 1 50); do [ "$(window_name "$frame")" = "New Diary" ] && break; sleep 0.1; done
[ "$(window_name "$frame")" = "New Diary" ] || fail "no new diary: $(window_name "$frame")"
import_from m "$WORK/out.md"
xdotool key ctrl+s
save="$(wait_window 'Save')"
focus "$save"
xdotool type --delay 5 "$WORK/back"
xdotool key Return
for _ in $(seq 1 50); do [ -s "$WORK/back.dry" ] && break; sleep 0.1; done
# The same days and texts; Markdown keeps no empty paragraphs, so those are left out on both sides.
texts() {
  sqlite3 "$1" "SELECT curday || ' ' || replace(group_concat(strdata, ''), char(13), '|') FROM (SELECT * FROM Diary ORDER BY curday, code) GROUP BY curday" |
    sed -e 's/||*/|/g' | grep -v ' |$'
}
[ "$(texts "$WORK/back.dry")" = "$(texts "$diary")" ] || fail "round trip: $(diff <(texts "$diary") <(texts "$WORK/back.dry"))"
echo "1 passed, 0 failed"
