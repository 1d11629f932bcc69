# Sourced by the test scripts: times their stages.
#   timed NAME COMMAND...  runs COMMAND, prints "time: NAME Ns" when it ends and returns its
#                          status
#   print_stage_times      prints every stage's seconds again, one a line, in the order run
# Seconds are wall time: what a person waiting for the run sees. The "time:" line goes to the
# script's own output even where the command's output is sent elsewhere, through a copy of
# that output that the command does not inherit: a process it leaves behind (a Wine service)
# must not hold the output open after the script has ended.
stage_times=()
exec {stage_times_out}>&1
timed() {
  local name=$1 began=$EPOCHREALTIME status seconds
  shift
  "$@" {stage_times_out}>&-
  status=$?
  seconds=$(awk -v a="$began" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
  echo "time: $name ${seconds}s" >&"$stage_times_out"
  stage_times+=("$(printf '%7ss  %s' "$seconds" "$name")")
  return "$status"
}
print_stage_times() {
  local line
  echo "== seconds per stage"
  for line in "${stage_times[@]}"; do
    echo "$line"
  done
}
