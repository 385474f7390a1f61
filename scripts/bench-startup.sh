#!/usr/bin/env bash
# Measures zeph's start-up, each figure the median of RUNS runs (default 5):
#   gtk:      from exec to the first painted frame of the real window under
#             Xvfb (the host's "HostFirstFrame" trace line), and peak memory
#             (maximum resident set) of the whole run; goals 300 ms, 60 MB.
#   headless: a --snapshot run from exec to its exit, and its peak memory;
#             goals 100 ms, 25 MB.
#   floor:    benchmarks/startup_floor, a bare C program that draws a
#             chart-like picture with cairo and Pango and writes the PNG, run
#             right after each headless run; the headless run's goal is at
#             most 1.3 times the floor (the ratio of the two medians).
# The three alternate within each round, so a slow spell of the machine
# weighs on all of them alike.
# Usage: scripts/bench-startup.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
exe="$build/app/zeph"
floor="$build/benchmarks/startup_floor"
runs="${RUNS:-5}"
[ -x "$exe" ] || { echo "bench-startup: no $exe; build first" >&2; exit 1; }
[ -x "$floor" ] || { echo "bench-startup: no $floor; build the benchmarks first" >&2; exit 1; }
for tool in Xvfb xdotool /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "bench-startup: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A private X server on a display it picks itself.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/displayfd" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/displayfd" ] && break
  sleep 0.05
done
display=":$(head -n1 "$work/displayfd" | tr -d '[:space:]')"
[ "$display" != ":" ] || { echo "bench-startup: Xvfb did not start" >&2; exit 1; }

# The headless run and the floor start alike, with no display named (the
# window run names its own), and no wrapper between the shell and either.
unset DISPLAY WAYLAND_DISPLAY

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
rss_mb() { awk -F: '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$1"; }
# Processor time (user + system) of a run, in ms: on a busy machine it varies
# less than the time from start to exit, which includes waiting to be run.
# The shell's `times` gives it to the millisecond (/usr/bin/time only to 10
# ms): run the command in a subshell and read that subshell's children's
# line, which also counts the small /usr/bin/time wrapper, alike for both.
timed() {  # OUT-FILE COMMAND...
  local out=$1
  shift
  ( "$@" >/dev/null 2>&1 || true; times >"$out" )
}
cpu_ms() { sed -n 2p "$1" | awk '{ t = 0; for (i = 1; i <= 2; ++i) { split($i, p, /[ms]/); t += p[1] * 60 + p[2] } printf "%d", t * 1000 + 0.5 }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

gtk_ms=() gtk_mb=() head_ms=() head_mb=() floor_ms=() floor_mb=() head_cpu=() floor_cpu=()
for i in $(seq "$runs"); do
  trace="$work/trace-$i.jsonl"
  : > "$trace"
  start=$(now_ms)
  DISPLAY="$display" WIN16_TRACE="$trace" /usr/bin/time -v -o "$work/time-$i.txt" "$exe" 16031973 &
  pid=$!
  frame=""
  for _ in $(seq 400); do
    frame=$(grep -m1 '"call":"HostFirstFrame"' "$trace" 2>/dev/null | sed -n 's/.*"unixMs":\([0-9]*\).*/\1/p' || true)
    [ -n "$frame" ] && break
    sleep 0.025
  done
  [ -n "$frame" ] || { kill "$pid" 2>/dev/null; echo "bench-startup: no frame was painted" >&2; exit 1; }
  gtk_ms+=( $(( frame - start )) )
  # Close it as a user would: Escape in the window.
  wid=$(DISPLAY="$display" xdotool search --name "Биоритмы для Windows" 2>/dev/null | head -n1 || true)
  if [ -n "$wid" ]; then
    DISPLAY="$display" xdotool windowfocus "$wid" key Escape 2>/dev/null || true
  fi
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  gtk_mb+=( "$(rss_mb "$work/time-$i.txt")" )

  start=$(now_ms)
  timed "$work/hcpu-$i.txt" /usr/bin/time -v -o "$work/htime-$i.txt" "$exe" --snapshot "$work/snap-$i.png" 16031973
  head_ms+=( $(( $(now_ms) - start )) )
  head_mb+=( "$(rss_mb "$work/htime-$i.txt")" )
  head_cpu+=( "$(cpu_ms "$work/hcpu-$i.txt")" )
  [ -s "$work/snap-$i.png" ] || { echo "bench-startup: the headless run wrote no snapshot" >&2; exit 1; }

  start=$(now_ms)
  timed "$work/fcpu-$i.txt" /usr/bin/time -v -o "$work/ftime-$i.txt" "$floor" "$work/floor-$i.png"
  floor_ms+=( $(( $(now_ms) - start )) )
  floor_mb+=( "$(rss_mb "$work/ftime-$i.txt")" )
  floor_cpu+=( "$(cpu_ms "$work/fcpu-$i.txt")" )
  [ -s "$work/floor-$i.png" ] || { echo "bench-startup: the floor program wrote no PNG" >&2; exit 1; }
done

report() {  # name, goal ms (0: none), goal MB, ms values..., -- MB values...
  local name=$1 goal_ms=$2 goal_mb=$3
  shift 3
  local ms=() mb=()
  while [ "$1" != "--" ]; do ms+=("$1"); shift; done
  shift
  mb=("$@")
  local m_ms m_mb
  m_ms=$(printf '%s\n' "${ms[@]}" | median)
  m_mb=$(printf '%s\n' "${mb[@]}" | median)
  if [ "$goal_ms" -gt 0 ]; then
    printf '%-9s start-up %6s ms (goal %d ms)   peak memory %6s MB (goal %d MB)   runs: %s\n' \
      "$name" "$m_ms" "$goal_ms" "$m_mb" "$goal_mb" "${ms[*]}"
  else
    printf '%-9s start-up %6s ms                 peak memory %6s MB                 runs: %s\n' \
      "$name" "$m_ms" "$m_mb" "${ms[*]}"
  fi
}
report gtk 300 60 "${gtk_ms[@]}" -- "${gtk_mb[@]}"
report headless 100 25 "${head_ms[@]}" -- "${head_mb[@]}"
report floor 0 0 "${floor_ms[@]}" -- "${floor_mb[@]}"
h=$(printf '%s\n' "${head_ms[@]}" | median)
f=$(printf '%s\n' "${floor_ms[@]}" | median)
hc=$(printf '%s\n' "${head_cpu[@]}" | median)
fc=$(printf '%s\n' "${floor_cpu[@]}" | median)
# The goal's figures: in each round the headless run and the floor ran one
# after the other, so the ratio of the pair is the steady measure on a
# machine whose speed drifts; the median of those ratios is reported, with
# the ratio of the medians beside it.
ratios() {  # numerators... -- denominators...
  local num=() den=()
  while [ "$1" != "--" ]; do num+=("$1"); shift; done
  shift
  den=("$@")
  for k in "${!num[@]}"; do awk -v a="${num[$k]}" -v b="${den[$k]}" 'BEGIN { if (b > 0) printf "%.4f\n", a / b }'; done | median
}
rw=$(ratios "${head_ms[@]}" -- "${floor_ms[@]}")
rc=$(ratios "${head_cpu[@]}" -- "${floor_cpu[@]}")
awk -v h="$h" -v f="$f" -v hc="$hc" -v fc="$fc" -v rw="$rw" -v rc="$rc" 'BEGIN {
  printf "headless / floor (goal at most 1.30), median of the rounds\x27 ratios: start-up %.2f, processor time %.2f\n", rw, rc
  printf "  ratio of the medians: start-up %s ms / %s ms = %.2f, processor time %s ms / %s ms = %.2f\n", h, f, h / f, hc, fc, hc / fc }'
