#!/usr/bin/env bash
# Spelling in the real program: a German, a Russian and an English misspelling are underlined with
# checking on and not with it off (screenshots compared, the view as before once it is off again); a
# suggestion chosen with the mouse replaces the word in the saved file with its theme; the Menu key
# offers "Ignore"; a word added to the dictionary stays right after a restart, where checking is still on;
# a word typed is underlined once the caret leaves it, not before.
source "$(dirname "$0")/e2e_lib.sh"

diary="$WORK/spelling.dry"
make_diary "$diary" <<'SQL'
INSERT INTO KeyGroups VALUES (0, 'Main text', 0), (1, 'Urgent', 1);
INSERT INTO Diary VALUES ('2024-03-01', 1, 'Heute war ein schöner Tag, das ', 0), ('2024-03-01', 2, 'Tagebuhc', 1),
  ('2024-03-01', 3, ' liegt hier.' || char(13), 0);
INSERT INTO Diary VALUES ('2024-03-02', 1, 'Сегодня мы гуляли, превет всем.' || char(13), 0);
INSERT INTO Diary VALUES ('2024-03-03', 1, 'We walked along the river yesterdy.' || char(13), 0);
SQL
mkdir -p "$XDG_CONFIG_HOME/Veldrin"
printf '[General]\nSpellingLanguages="de_DE,en_US,ru_RU"\n' >"$XDG_CONFIG_HOME/Veldrin/Veldrin.conf"

red="rgb(235,40,40)"

shot() { import -window root "$WORK/$1.png"; }

# The stretches of underline on a screenshot, one line each top to bottom: "top bottom left right".
# The screenshot is shrunk to one column to find the rows with underline, and each stretch to one row
# to find its columns: far quicker than reading every pixel.
underlines() {
  local mask="$WORK/$1-mask.png" top bottom left right
  convert "$WORK/$1.png" -fill black +opaque "$red" -fill white -opaque "$red" -colorspace gray "$mask"
  convert "$mask" -scale "1x$(identify -format %h "$mask")!" -depth 16 txt:- |
    awk -F'[,: ()]+' 'NR > 1 && $3 > 0 { print $2 }' |
    awk 'NR == 1 || $1 > bottom + 6 { if (NR > 1) print top, bottom; top = $1 } { bottom = $1 } END { if (NR > 0) print top, bottom }' |
    while read -r top bottom; do
      read -r left right < <(convert "$mask" -crop "x$((bottom - top + 1))+0+$top" +repage -scale "$(identify -format %w "$mask")x1!" \
        -depth 16 txt:- | awk -F'[,: ()]+' 'NR > 1 && $3 > 0 { if (left == "") left = $1; right = $1 } END { print left, right }')
      echo "$top $bottom $left $right"
    done
}

# Pixels that differ between two screenshots within the rows from $3 to $4.
differing() {
  local crop="1280x$(($4 - $3))+0+$3"
  convert "$WORK/$1.png" -crop "$crop" +repage "$WORK/a.png"
  convert "$WORK/$2.png" -crop "$crop" +repage "$WORK/b.png"
  compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1 || true
}

# Underline pixels of a screenshot within the rows from $2 to $3.
red_pixels() {
  convert "$WORK/$1.png" -crop "1280x$(($3 - $2))+0+$2" -fill black +opaque "$red" -fill white -opaque "$red" \
    -format '%[fx:round(mean*w*h)]' info:
}

toggle_checking() {
  xdotool key alt+v
  sleep 0.4
  xdotool key k
  sleep 1.2
}

start_veldrin "$diary"
pid=$LAST_PID
frame="$(wait_window "^$diary\$")"
focus "$frame"
sleep 0.5
shot off
[ -z "$(underlines off)" ] || fail "underlines with checking off (it is off at first start)"

toggle_checking
shot on
mapfile -t lines < <(underlines on)
[ "${#lines[@]}" -eq 3 ] || fail "expected the three misspellings underlined, got: ${lines[*]}"
read -r g_top _ g_left g_right <<<"${lines[0]}"
read -r r_top _ r_left r_right <<<"${lines[1]}"
read -r e_top e_bottom e_left e_right <<<"${lines[2]}"
# The three days' text, above today's page where the caret blinks.
band_top=$((g_top - 60)) band_bottom=$((e_bottom + 4))
[ "$(differing off on $band_top $band_bottom)" = "$(red_pixels on $band_top $band_bottom)" ] ||
  fail "checking changed more than the underlines: $(differing off on $band_top $band_bottom) pixels differ, $(red_pixels on $band_top $band_bottom) underlined"

toggle_checking
shot off_again
[ "$(differing off off_again $band_top $band_bottom)" = "0" ] || fail "with checking off again the view is not as before"
toggle_checking

# The mouse: the first suggestion for the German word.
xdotool mousemove $(((g_left + g_right) / 2)) $((g_top - 8)) click 3
sleep 0.6
xdotool key Down Return
sleep 0.8
xdotool key ctrl+s
sleep 1
runs="$(sqlite3 "$diary" "SELECT strdata || '=' || keyid FROM Diary WHERE curday = '2024-03-01' ORDER BY code")"
[ "$runs" = "$(printf 'Heute war ein schöner Tag, das =0\nTagebuch=1\n liegt hier.\r=0')" ] || fail "saved runs: $runs"

# The Menu key at the caret in the Russian word: Ignore.
xdotool mousemove $(((r_left + r_right) / 2)) $((r_top - 8)) click 1
sleep 0.3
xdotool key Menu
sleep 0.6
xdotool key i
sleep 1
# The mouse again: the English word into the personal dictionary.
xdotool mousemove $(((e_left + e_right) / 2)) $((e_top - 8)) click 3
sleep 0.6
xdotool key a
sleep 1
shot corrected
[ -z "$(underlines corrected)" ] || fail "still underlined after the corrections: $(underlines corrected)"
grep -qx yesterdy "$XDG_DATA_HOME/Veldrin/spelling/personal.dic" || fail "the personal word list lacks the word"
[ "$(stat -c %a "$XDG_DATA_HOME/Veldrin/spelling/personal.dic")" = 600 ] || fail "the personal word list is readable by others"

kill -TERM "$pid"
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end"

# After a restart: checking still on, the added word right, the ignored one underlined again.
start_veldrin "$diary"
pid=$LAST_PID
frame="$(wait_window "^$diary\$")"
focus "$frame"
sleep 1.2
shot restarted
mapfile -t lines < <(underlines restarted)
[ "${#lines[@]}" -eq 1 ] || fail "after the restart expected the Russian word alone underlined, got: ${lines[*]}"
read -r top _ <<<"${lines[0]}"
[ $((top - r_top)) -ge -3 ] && [ $((top - r_top)) -le 3 ] || fail "underline after restart at $top, the Russian word at $r_top"

# Typing: the word being typed is not marked until the caret leaves it.
xdotool mousemove $((e_right + 40)) $((e_top - 8)) click 1
sleep 0.3
xdotool key End
xdotool type --delay 60 " wrng"
sleep 0.8
shot typing
[ "$(underlines typing | wc -l)" -eq 1 ] || fail "the word being typed is underlined: $(underlines typing)"
xdotool key space
sleep 0.8
shot typed
[ "$(underlines typed | wc -l)" -eq 2 ] || fail "the word typed is not underlined once the caret left it: $(underlines typed)"
# What was typed is not kept: the save question would keep the program from ending.
kill -KILL "$pid"
echo "1 passed, 0 failed"
