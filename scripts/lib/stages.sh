# The stages of a script, sourced by scripts/test.sh, run.sh and package.sh:
#   stage NAME "what it does"   starts a stage (ending the one before)
#   stage_end                   ends the current stage: "NAME: done in 1m 05s"
#   quietly build|ctest|plain LOGNAME CMD...
#                               runs CMD with its output as progress lines
#                               (scripts/lib/quiet.py: one every 10 s at
#                               least), the whole of it kept in the log
#                               folder ($ZEPH_LOGS)
#   beside NAME "what it does" LOGNAME CMD...
#                               starts a stage that runs beside the stages
#                               after it, at the lowest CPU priority (it gets
#                               the time they leave); its output goes to the
#                               log only. Each later stage checks on it as it
#                               starts: if it failed, the run ends there with
#                               its output.
#   beside_wait NAME ROUTINE    waits for it (a line every 10 s: its log's
#                               last line) and shows its output but the lines
#                               that match the regular expression ROUTINE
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
# The stages running beside: NAME -> process (its own process group), the
# second it started, its log.
declare -A _beside_pid=() _beside_t0=() _beside_log=()

duration() {
  local s=$1
  if [ "$s" -ge 60 ]; then printf '%dm %02ds' $((s / 60)) $((s % 60)); else printf '%ds' "$s"; fi
}

stage() {
  [ -z "$_stage_name" ] || stage_end
  _beside_check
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

beside() {
  local name="$1" what="$2" log="$ZEPH_LOGS/$3.log"
  shift 3
  [ -z "$_stage_name" ] || stage_end
  echo "== $name: $what"
  echo "   runs beside the stages below at the lowest priority; its output: $log"
  touch "$ZEPH_PROGRESS_CLOCK"
  # A process group of its own (job control, set -m), so that the end of the
  # run can stop all of it; in the same session, not a new one (setsid),
  # since the kernel shares the CPU between sessions before it weighs the
  # niceness inside each (autogroups), and a new session would get half of
  # the machine whatever its niceness. No progress clock: none of its lines
  # reach the terminal.
  rm -f "$log.status"
  set -m
  # shellcheck disable=SC2016 # the inner shell expands them
  ZEPH_PROGRESS_CLOCK="" nice -n 19 bash -c '"$@"; echo $? >"$0"' "$log.status" "$@" >"$log" 2>&1 </dev/null &
  _beside_pid[$name]=$!
  set +m
  _beside_t0[$name]=$SECONDS
  _beside_log[$name]="$log"
}

# A stage beside that has ended: its status, or nothing while it runs (a
# status file, which its shell writes as it ends; gone without one, it was
# killed).
_beside_status() {
  local f="${_beside_log[$1]}.status"
  if [ ! -s "$f" ] && kill -0 "${_beside_pid[$1]}" 2>/dev/null; then
    return 1
  fi
  if [ -s "$f" ]; then cat "$f"; else echo 1; fi
}

_beside_check() {
  local name status
  for name in "${!_beside_pid[@]}"; do
    status="$(_beside_status "$name")" || continue
    [ "$status" -ne 0 ] || continue
    unset "_beside_pid[$name]"
    echo "== $name FAILED after $(duration $((SECONDS - _beside_t0[$name]))) (exit code $status):" >&2
    cat "${_beside_log[$name]}" >&2
    echo "   its whole output: ${_beside_log[$name]}" >&2
    exit "$status"
  done
}

beside_wait() {
  local name="$1" routine="$2" status t0=$SECONDS last=$SECONDS
  [ -z "$_stage_name" ] || stage_end
  echo "== $name: its result (it ran beside the stages above)"
  touch "$ZEPH_PROGRESS_CLOCK"
  until status="$(_beside_status "$name")"; do
    sleep 1
    if [ $((SECONDS - last)) -ge 10 ]; then
      last=$SECONDS
      echo "   waited $((SECONDS - t0))s; its last line: $(tail -n 1 "${_beside_log[$name]}" 2>/dev/null)"
      touch "$ZEPH_PROGRESS_CLOCK"
    fi
  done
  unset "_beside_pid[$name]"
  grep -Ev "$routine" "${_beside_log[$name]}" | sed 's/^/   /' || true
  local d=$((SECONDS - _beside_t0[$name]))
  if [ "$status" -ne 0 ]; then
    echo "== $name FAILED after $(duration "$d") (exit code $status); its whole output: ${_beside_log[$name]}" >&2
    exit "$status"
  fi
  echo "   $name: done in $(duration "$d"), beside the others"
  touch "$ZEPH_PROGRESS_CLOCK"
  _stage_names+=("$name (beside)")
  _stage_times+=("$d")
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
  local code=$? name
  if [ "$code" -ne 0 ] && [ -n "$_stage_name" ]; then
    echo "== $_stage_name FAILED after $(duration $((SECONDS - _stage_t0))) (exit code $code)" >&2
    [ -z "$_stage_log" ] || echo "   its whole output: $_stage_log" >&2
  fi
  # A stage beside that still runs ends with the run.
  for name in "${!_beside_pid[@]}"; do
    kill -TERM -- "-${_beside_pid[$name]}" 2>/dev/null || true
  done
}
trap _stages_on_exit EXIT
