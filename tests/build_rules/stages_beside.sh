#!/bin/sh
# A stage that runs beside the others (scripts/lib/stages.sh: beside,
# beside_wait), as the test command runs its static analysis:
#   stages_beside.sh STAGES_SH
# 1. one that fails early ends the run at the start of the next stage, with
#    its output and its exit code;
# 2. one that fails while the run waits for it ends the run with its code;
# 3. one that passes shows its result but the routine lines, and the summary
#    lists it;
# 4. a run that fails ends the stage beside and everything it started.
# Each job waits on files the test makes, not on time.
set -u
stages="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "stages_beside: $*" >&2
  failed=1
}

# run NAME SCRIPT: runs SCRIPT (bash, after sourcing the stages) with its
# output in $work/NAME.out and its exit code in $work/NAME.code.
run() {
  printf 'set -euo pipefail\nexport ZEPH_LOGS=%s/%s-logs\nsource %s\n%s\n' "$work" "$1" "$stages" "$2" >"$work/$1.sh"
  bash "$work/$1.sh" >"$work/$1.out" 2>&1 </dev/null
  echo $? >"$work/$1.code"
}

# 1. It fails before the next stage starts: the stage waits for its end.
run early "beside lint 'a check' lint sh -c 'echo \"lint: a finding\"; exit 3'
until [ -s \"\$ZEPH_LOGS/lint.log.status\" ]; do sleep 0.1; done
stage build 'the next stage'
echo 'the build ran'"
[ "$(cat "$work/early.code")" = 3 ] || fail "an early failure beside: exit $(cat "$work/early.code"), not 3"
grep -q 'lint: a finding' "$work/early.out" || fail "an early failure beside does not show its output"
grep -q 'the build ran' "$work/early.out" && fail "the run went on after the stage beside failed"

# 2. It fails while the run waits for it.
run late "beside lint 'a check' lint sh -c 'while [ ! -e $work/go ]; do sleep 0.1; done; echo \"lint: late\"; exit 4'
stage build 'the next stage'
touch $work/go
beside_wait lint '^never$'
echo 'the summary came'"
[ "$(cat "$work/late.code")" = 4 ] || fail "a late failure beside: exit $(cat "$work/late.code"), not 4"
grep -q 'lint: late' "$work/late.out" || fail "a late failure beside does not show its output"
grep -q 'the summary came' "$work/late.out" && fail "the run passed a stage beside that failed"

# 3. It passes: its result without the routine lines, and the summary.
run passes "beside lint 'a check' lint sh -c 'echo \"lint: 1/2\"; echo \"lint: no findings\"'
stage build 'the next stage'
beside_wait lint '^lint: [0-9]+/[0-9]+'
stages_summary"
[ "$(cat "$work/passes.code")" = 0 ] || fail "a stage beside that passed: exit $(cat "$work/passes.code")"
grep -q '^   lint: no findings$' "$work/passes.out" || fail "the result of a stage beside is not shown"
grep -q 'lint: 1/2' "$work/passes.out" && fail "a routine line of a stage beside is shown"
grep -q '^   lint (beside) ' "$work/passes.out" || fail "the summary does not list the stage beside"

# 4. The run fails while the stage beside (and a child of it) still runs.
run ends "beside lint 'a check' lint sh -c 'sleep 1000 & echo \$! >$work/child; echo \$\$ >$work/job; wait'
until [ -s $work/child ]; do sleep 0.1; done
stage build 'a stage that fails'
false"
[ "$(cat "$work/ends.code")" = 1 ] || fail "the failing run: exit $(cat "$work/ends.code"), not 1"
for who in job child; do
  pid=$(cat "$work/$who" 2>/dev/null)
  [ -n "$pid" ] || {
    fail "the stage beside did not start its $who"
    continue
  }
  i=0
  while kill -0 "$pid" 2>/dev/null && [ $i -lt 200 ]; do
    sleep 0.1
    i=$((i + 1))
  done
  kill -0 "$pid" 2>/dev/null && fail "the stage beside's $who ($pid) outlived the run"
done

if [ "$failed" != 0 ]; then
  for f in "$work"/*.out; do
    echo "--- $(basename "$f")" >&2
    cat "$f" >&2
  done
  exit 1
fi
echo "a stage beside ends the run when it fails (early, or while waited for), shows its result and is in the summary, and ends with a run that fails"
