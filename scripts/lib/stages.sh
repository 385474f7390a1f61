# The stages of a script, sourced by scripts/test.sh, run.sh and package.sh:
#   stage NAME "what it does"   starts a stage (ending the one before)
#   stage_end                   ends the current stage: "NAME: done in 1m 05s"
#   quietly build|ctest|plain LOGNAME CMD...
#                               runs CMD with its output as progress lines
#                               (scripts/lib/quiet.py: one every 10 s at
#                               least), the whole of it kept in the log
#                               folder ($ZEPH_LOGS)
#   stages_summary              one line per stage with its time, and the total
# A stage that fails says which it was, how long it ran and where its log is.
# shellcheck shell=bash

_stages_lib="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# The time of the last line printed, as this file's time: the progress lines
# of the tools (quiet.py, the static analysis) come 10 seconds after it
# whichever printed it, so that a stage is never silent for longer.
mkdir -p "$ZEPH_LOGS"
export ZEPH_PROGRESS_CLOCK="${ZEPH_PROGRESS_CLOCK:-$ZEPH_LOGS/.last-line}"
touch "$ZEPH_PROGRESS_CLOCK"
_stage_name=""
_stage_t0=0
_stage_log=""
_stages_t0=$SECONDS
_stage_names=()
_stage_times=()

duration() {
  local s=$1
  if [ "$s" -ge 60 ]; then printf '%dm %02ds' $((s / 60)) $((s % 60)); else printf '%ds' "$s"; fi
}

stage() {
  [ -z "$_stage_name" ] || stage_end
  _stage_name="$1"
  _stage_log=""
  _stage_t0=$SECONDS
  echo "== $1: $2"
  touch "$ZEPH_PROGRESS_CLOCK"
}

stage_end() {
  [ -n "$_stage_name" ] || return 0
  local d=$((SECONDS - _stage_t0))
  echo "   $_stage_name: done in $(duration "$d")"
  touch "$ZEPH_PROGRESS_CLOCK"
  _stage_names+=("$_stage_name")
  _stage_times+=("$d")
  _stage_name=""
}

# quietly MODE LOGNAME CMD...: the log goes to $ZEPH_LOGS/LOGNAME.log.
quietly() {
  local mode="$1" name="$2"
  shift 2
  mkdir -p "$ZEPH_LOGS"
  _stage_log="$ZEPH_LOGS/$name.log"
  "$@" 2>&1 | "$_stages_lib/quiet.py" "$mode" "$_stage_log"
}

stages_summary() {
  [ -z "$_stage_name" ] || stage_end
  local i
  for i in "${!_stage_names[@]}"; do
    printf '   %-34s %s\n' "${_stage_names[$i]}" "$(duration "${_stage_times[$i]}")"
  done
  printf '   %-34s %s\n' "all" "$(duration $((SECONDS - _stages_t0)))"
}

_stages_on_exit() {
  local code=$?
  if [ "$code" -ne 0 ] && [ -n "$_stage_name" ]; then
    echo "== $_stage_name FAILED after $(duration $((SECONDS - _stage_t0))) (exit code $code)" >&2
    [ -z "$_stage_log" ] || echo "   its whole output: $_stage_log" >&2
  fi
}
trap _stages_on_exit EXIT
