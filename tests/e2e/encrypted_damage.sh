#!/usr/bin/env bash
# An encrypted diary damaged in its header, in a block's text, in a block's tag, cut short or lengthened:
# each opening says where the file is damaged (what the header tells, before any password), opens
# nothing and writes nothing; the intact file still opens.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/encryption_lib.sh"

sealed="$WORK/sealed.dry"
make_diary "$sealed" <<'SQL'
INSERT INTO KeyGroups VALUES (0, 'Main text', 0);
INSERT INTO Diary VALUES ('2024-03-01', 1, 'Words worth keeping' || char(13), 0);
SQL
start_veldrin "$sealed"
maker=$LAST_PID
frame="$(wait_window "^$sealed\$")"
file_menu "$frame" w
answer_new_password "pass word" "Set password"
wait_encrypted "$sealed"
sleep 0.5
kill -TERM "$maker"; wait "$maker" 2>/dev/null || true
size="$(stat -c %s "$sealed")"
last=$((size - 1))

flip() { # flips the low bit of the byte at offset $2 of file $1
  local byte
  byte="$(od -An -tu1 -j "$2" -N1 "$1" | tr -d ' ')"
  printf "$(printf '\\%03o' $((byte ^ 1)))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# name | how the copy is damaged | whether the password is asked first | the message
cases=(
  "salt|flip 30|no|The file is damaged: its header (the first 140 bytes) is not intact."
  "key check|flip 90|no|The file is damaged: its header (the first 140 bytes) is not intact."
  "text of a block|flip 500|yes|The file is damaged: block 1 of 1 (bytes 140 to $last) fails its check."
  "tag of a block|flip $last|yes|The file is damaged: block 1 of 1 (bytes 140 to $last) fails its check."
  "cut short|truncate 1000|no|The file is damaged: it ends after 1000 of its $size bytes."
  "cut within the header|truncate 100|no|The file is damaged: it ends after 100 bytes, within its header."
  "lengthened|append|no|The file is damaged: it has $((size + 3)) bytes where $size were written."
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name how asks expected <<<"$entry"
  folder="$WORK/case"
  rm -rf "$folder"; mkdir -p "$folder"
  copy="$folder/diary.dry"
  cp "$sealed" "$copy"
  case "$how" in
    flip*) flip "$copy" "${how#flip }" ;;
    truncate*) truncate -s "${how#truncate }" "$copy" ;;
    append) printf 'xyz' >>"$copy" ;;
  esac
  before="$(md5sum <"$copy")"
  start_veldrin "$copy"
  pid=$LAST_PID
  if [ "$asks" = yes ]; then answer_password "pass word"; fi
  text="$(message_text Error)"
  [ "$text" = "$expected" ] || fail "$name: '$text'"
  wait_window '^New Diary$' >/dev/null
  [ -z "$(xdotool search --onlyvisible --name '^Password$' 2>/dev/null || true)" ] || fail "$name: a password asked again"
  kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
  [ "$(md5sum <"$copy")" = "$before" ] || fail "$name: the damaged file was written"
  [ "$(ls -A "$folder")" = "diary.dry" ] || fail "$name: files beside it: $(ls -A "$folder" | tr '\n' ' ')"
done

# The intact file opens with its password.
start_veldrin "$sealed"
answer_password "pass word"
wait_window "^$sealed\$" >/dev/null
echo "1 passed, 0 failed"
