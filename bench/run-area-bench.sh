#!/usr/bin/env bash
# Times whole runs of the program on a generated *.MSG report area.
#
#   bench/run-area-bench.sh BUILD_DIR [COUNT [REPORT_EVERY]]
#
# BUILD_DIR holds the built `quorvex` and `bench/quorvex-make-msg-area`
# (configure with -DCMAKE_BUILD_TYPE=Release for figures worth quoting).
# COUNT messages (default 60000, at most 61439) with a report every
# REPORT_EVERY messages (default 10; FastEcho and ALLFIX in turn). Each run is
# `quorvex fastecho:fastecho.tpl allfix:allfix.tpl` with the templates of
# examples/, in a scratch directory that is removed afterwards:
#   first      a fresh area: every report digested, two packets, reports marked
#   again      the same area once more: every report already marked
#   other-case a fresh area named N.MSG, found by letter case resolution
set -euo pipefail

if [[ $# -lt 1 || $# -gt 3 ]]; then
  echo "usage: $0 BUILD_DIR [COUNT [REPORT_EVERY]]" >&2
  exit 2
fi
build_dir=$(cd "$1" && pwd)
count=${2:-60000}
report_every=${3:-10}
examples=$(cd "$(dirname "$0")/../examples" && pwd)
program="$build_dir/quorvex"
generator="$build_dir/bench/quorvex-make-msg-area"
for tool in "$program" "$generator"; do
  [[ -x $tool ]] || { echo "not built: $tool" >&2; exit 2; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvex-area-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cp "$examples/fastecho.tpl" "$examples/allfix.tpl" "$scratch/"

# One timed run in the scratch directory; the console log goes to a file.
timed_run() {
  local label=$1 expected_exit=$2 started finished exit_code=0 peak=""
  mkdir -p "$scratch/out"
  started=$(date +%s%N)
  if [[ -x /usr/bin/time ]]; then
    (cd "$scratch" && /usr/bin/time -o time.txt -f "%M" "$program" fastecho:fastecho.tpl allfix:allfix.tpl \
      >"log-$label.txt") || exit_code=$?
    peak="$(tail -n 1 "$scratch/time.txt") KiB peak RSS, "
  else
    (cd "$scratch" && "$program" fastecho:fastecho.tpl allfix:allfix.tpl >"log-$label.txt") || exit_code=$?
  fi
  finished=$(date +%s%N)
  local packets
  packets=$(find "$scratch/out" -name '*.pkt' | wc -l)
  printf '%-10s %6d ms, %s%d packet(s), %d FastEcho area(s) logged, exit %d\n' "$label" \
    $(((finished - started) / 1000000)) "$peak" "$packets" \
    "$(grep -c 'encountered creation' "$scratch/log-$label.txt" || true)" "$exit_code"
  if [[ $exit_code -ne $expected_exit ]]; then
    echo "$label: expected exit $expected_exit; the log is kept in $scratch/log-$label.txt" >&2
    trap - EXIT
    exit 1
  fi
  rm -rf "$scratch/out"
}

fresh_area() {
  rm -rf "$scratch/reports"
  "$generator" "$@" "$scratch/reports" "$count" "$report_every"
}

echo "machine: $(nproc) cores; area: $count messages, a report every $report_every"
fresh_area
timed_run first 1
timed_run again 0
fresh_area --upper-case
timed_run other-case 1
