# Sourced by the project's scripts: a command that fails ends the script with one line on standard error
# that names the script, the line and the command, and what to do (FAIL_HINT, set before a step).
set -Eeuo pipefail
FAIL_HINT="the messages above say why"
trap 'echo "${0##*/}: line $LINENO: \`$BASH_COMMAND\` failed (exit code $?); $FAIL_HINT" >&2' ERR
