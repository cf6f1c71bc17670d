#!/usr/bin/env bash
# The overview with the real program on the 20-year test diary: the statistics agree with a count made
# by sqlite3 and a script of our own on the same file; the heat map's squares of a known month show its
# days; a click on a square, on a past-years entry and on a listed match each lands on its day (the text
# typed there is saved on that day).
source "$(dirname "$0")/e2e_lib.sh"
MAKE_DIARY="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"

diary="$WORK/years.dry"
"$MAKE_DIARY" "$diary" || fail "make_diary"
# March 2024 keeps the 1st, 5th and 20th; the 10th has a page with nothing on it. "Zeppelin" starts two days.
sqlite3 "$diary" "
DELETE FROM Diary WHERE curday LIKE '2024-03-%' AND curday NOT IN ('2024-03-01', '2024-03-05', '2024-03-10', '2024-03-20');
DELETE FROM Diary WHERE curday = '2024-03-10' AND code > (SELECT MIN(code) FROM Diary WHERE curday = '2024-03-10');
UPDATE Diary SET strdata = ' ' || char(13), keyid = 0 WHERE curday = '2024-03-10';
UPDATE Diary SET strdata = 'Zeppelin ' || strdata WHERE curday IN ('2011-05-05', '2019-02-02')
  AND code = (SELECT MIN(d.code) FROM Diary d WHERE d.curday = Diary.curday);" || fail "sqlite3"

expected_counts() {
  sqlite3 -json "$diary" "SELECT curday, strdata FROM Diary ORDER BY curday, code" | /usr/bin/python3 "$HERE/overview_counts.py"
}
read -r days words characters <<<"$(expected_counts)"
[ "$days" -gt 7000 ] || fail "the script counted $days days"

# The day a marker typed after a click was saved on.
day_of() { sqlite3 "$diary" "SELECT DISTINCT curday FROM Diary WHERE strdata LIKE '%$1%'"; }
save_and_check() {
  xdotool key ctrl+s
  sleep 1.5
  [ "$(day_of "$1")" = "$2" ] || fail "$3: '$1' went to '$(day_of "$1")', not $2"
}

start_veldrin "$diary"
frame="$(wait_window "^$diary\$")"
focus "$frame"

# ---- statistics, against the script
xdotool key alt+v
sleep 0.4
xdotool key s
stats="$(wait_window '^Statistics$')"
xdotool windowmove "$stats" 0 0 windowsize "$stats" 900 1000
sleep 2
focus "$stats"
xdotool key alt+c
sleep 0.5
copied="$(xclip -o -selection clipboard)"
figure() { grep -m1 "^$1"$'\t' <<<"$copied" | cut -f2 | tr -d ','; }
[ "$(figure 'Days written')" = "$days" ] || fail "days written: $(figure 'Days written'), the script $days"
[ "$(figure 'Words')" = "$words" ] || fail "words: $(figure 'Words'), the script $words"
[ "$(figure 'Characters')" = "$characters" ] || fail "characters: $(figure 'Characters'), the script $characters"
grep -q $'^2024 March\t3\t' <<<"$copied" || fail "March 2024 is not 3 days written: $(grep '^2024 March' <<<"$copied")"

# ---- the heat map's squares of March 2024, on the screen
import -window root -depth 8 "ppm:$WORK/shot.ppm"
newest="$(date +%Y)"
dates=()
for d in $(seq 1 31); do dates+=("$(printf '2024-03-%02d' "$d")"); done
squares="$(/usr/bin/python3 "$HERE/overview_screen.py" heatmap "$WORK/shot.ppm" "$newest" "${dates[@]}" 2024-02-12 2024-02-29)" ||
  fail "heat map not found"
while read -r date x y shade; do
  case "$date" in
    2024-03-01 | 2024-03-05 | 2024-03-20 | 2024-02-*) want=green ;;
    *) want=empty ;;
  esac
  [ "$shade" = "$want" ] || fail "the square of $date at $x,$y is $shade, not $want"
done <<<"$squares"

# ---- a click on a square
read -r _ x y _ <<<"$(grep '^2024-03-05 ' <<<"$squares")"
xdotool mousemove "$x" "$y" click 1
sleep 0.8
xdotool type --delay 30 "Qxsquare "
save_and_check Qxsquare 2024-03-05 "heat-map click"

# ---- this day in past years: the most recent entry, 5 March 2023, is the pane's first line
focus "$frame"
xdotool key alt+v
sleep 0.4
xdotool key d
sleep 1
eval "$(xdotool getwindowgeometry --shell "$frame")"
import -window root -depth 8 "ppm:$WORK/pane.ppm"
spot="$(/usr/bin/python3 "$HERE/overview_screen.py" pane "$WORK/pane.ppm" "$X" "$Y" "$WIDTH" "$HEIGHT" right)" ||
  fail "past-years pane not found"
read -r px py <<<"$spot"
# The title is 22 pixels high; the first entry's date line lies below it.
py=$((py + 22 + 14))
xdotool mousemove "$px" "$py" click 1
sleep 0.8
xdotool type --delay 30 "Qxpast "
save_and_check Qxpast 2023-03-05 "past-years click"

# ---- every match: List all, then the second of the two
xdotool key ctrl+f
sleep 0.3
xdotool type --delay 40 "zeppelin"
sleep 0.8
xdotool key alt+l
sleep 1
import -window root -depth 8 "ppm:$WORK/list.ppm"
eval "$(xdotool getwindowgeometry --shell "$frame")"
# The match pane's title sits above the find bar; its lines follow the title.
spot="$(/usr/bin/python3 "$HERE/overview_screen.py" pane "$WORK/list.ppm" "$X" "$Y" "$WIDTH" "$HEIGHT" bottom)" ||
  fail "match pane not found"
read -r lx ly <<<"$spot"
# Below the title (22 pixels), lines of the font's height and six pixels: the second line's middle.
xdotool mousemove "$lx" "$((ly + 22 + 21 + 10))" click 1
sleep 0.8
xdotool key End
xdotool type --delay 30 " Qxmatch"
save_and_check Qxmatch 2019-02-02 "listed-match click"
echo "1 passed, 0 failed"
