#!/usr/bin/env bash
# Whole runs of the program on generated areas, timed against reading the
# same files with cat and against the least any reader can do on them.
#
#   bench/run-bench.sh [--runs N] [CASE...]
#
# Builds build-release/ (a Release build; QUORVEX_BENCH_BUILD names another
# directory, QUORVEX_BENCH_JOBS the parallel jobs, default 2), generates the
# areas it does not have yet into build-release/bench-areas/ (they are kept
# for later runs), and prints one table row per case:
#   fresh    a run on a fresh copy of the area: every report digested and marked
#   marked   a run on the same area once more: every report already marked
#   cat      cat of the area's files to /dev/null
#   floor    quorvex-floor on the marked area: only each message's sender,
#            addressee and subject, through a memory map or in 64 KiB reads
#            (Squish and JAM: the faster of the two; *.MSG: one read each)
# Each time is the median of N runs (default 5); cat and the floor run
# between the runs of the program, after one warm-up of each, so all read a
# warm page cache.
# Peak RSS is the largest of the fresh runs, and of the marked runs. The
# per-unit cost is the marked run per message for the areas, and the fresh
# run per item for the large report and the digests.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVEX_BENCH_BUILD:-$repo/build-release}
jobs=${QUORVEX_BENCH_JOBS:-2}
runs=5

# name|format|messages|report every|other messages|Created lines per FastEcho report|templates|items
cases=(
  "msg-echo-10k|msg|10000|100|echomail|5|fastecho|"
  "msg-echo-60k|msg|60000|100|echomail|5|fastecho|"
  "msg-short-60k|msg|60000|100|chat|5|both|"
  "squish-10k|squish|10000|100|echomail|5|fastecho|"
  "squish-100k|squish|100000|100|echomail|5|fastecho|"
  "jam-10k|jam|10000|100|echomail|5|fastecho|"
  "jam-100k|jam|100000|100|echomail|5|fastecho|"
  "squish-short-10k|squish|10000|1000|chat|5|fastecho|"
  "squish-short-1m|squish|1000000|1000|chat|5|fastecho|"
  "jam-short-10k|jam|10000|1000|chat|5|fastecho|"
  "jam-short-1m|jam|1000000|1000|chat|5|fastecho|"
  "report-1k|msg|1|1|chat|1000|fastecho|1000"
  "report-10k|msg|1|1|chat|10000|fastecho|10000"
  "digest-5k|msg|100|1|chat|100|digest|5000"
  "digest-50k|msg|100|1|chat|1000|digest|50000"
)
# Pairs whose cost per unit should stay the same.
pairs=("msg-echo-10k msg-echo-60k" "squish-10k squish-100k" "jam-10k jam-100k"
  "squish-short-10k squish-short-1m" "jam-short-10k jam-short-1m" "report-1k report-10k" "digest-5k digest-50k")

usage() {
  echo "usage: $0 [--runs N] [CASE...]" >&2
  echo "cases: $(for c in "${cases[@]}"; do printf '%s ' "${c%%|*}"; done)" >&2
  exit 2
}

wanted=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --runs) [[ $# -ge 2 && $2 =~ ^[1-9][0-9]*$ ]] || usage; runs=$2; shift 2 ;;
    -*) usage ;;
    *) wanted+=("$1"); shift ;;
  esac
done

echo "building $build (Release)..." >&2
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$jobs" --target quorvex quorvex-make-area quorvex-time-run quorvex-floor >/dev/null
program=$build/quorvex
generator=$build/bench/quorvex-make-area
timer=$build/bench/quorvex-time-run
floor=$build/bench/quorvex-floor
areas=$build/bench-areas
work=$build/bench-work

letter_of() { case $1 in msg) echo M ;; squish) echo S ;; jam) echo J ;; esac; }

# The area of a case, generated once; a list of its *.MSG files for cat.
generate() {
  local name=$1 format=$2 count=$3 every=$4 kind=$5 created=$6 dir=$areas/$1
  [[ -e $dir/complete ]] && return
  echo "generating $name..." >&2
  rm -rf "$dir"
  mkdir -p "$dir"
  local options=(--format "$format" --fastecho-areas "$created")
  [[ $kind == echomail ]] && options+=(--echomail)
  "$generator" "${options[@]}" "$dir/reports" "$count" "$every" >/dev/null
  if [[ $format == msg ]]; then
    (cd "$dir/reports" && find . -maxdepth 1 -name '*.msg' -printf '%f\0') >"$dir/files"
  fi
  touch "$dir/complete"
}

templates_for() {
  local source=$1 dir=$2
  sed "s|^source: .*|source: $source|" "$repo/examples/fastecho.tpl" >"$dir/fastecho.tpl"
  sed "s|^source: .*|source: $source|" "$repo/examples/allfix.tpl" >"$dir/allfix.tpl"
  sed "s|^source: .*|source: $source|" "$repo/bench/templates/digest.tpl" >"$dir/digest.tpl"
}

# One timed run; prints "seconds peak_kib exit".
timed() { "$timer" "$@"; }

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A unit_cost
rows=()

run_case() {
  local name format count every kind created which items
  IFS='|' read -r name format count every kind created which items <<<"$1"
  generate "$name" "$format" "$count" "$every" "$kind" "$created"
  local dir=$areas/$name here=$work/$name
  rm -rf "$here"
  mkdir -p "$here"
  templates_for "$(letter_of "$format")reports" "$here"
  local arguments=()
  case $which in
    fastecho) arguments=(fastecho:fastecho.tpl) ;;
    both) arguments=(fastecho:fastecho.tpl allfix:allfix.tpl) ;;
    digest) arguments=(fastecho:digest.tpl) ;;
  esac
  # The floor walks the area as often as the program does: once per template.
  local floor_areas=()
  while ((${#floor_areas[@]} < ${#arguments[@]})); do floor_areas+=("$here/reports"); done
  local cat_command=() floor_modes=(--map --read)
  case $format in
    msg) cat_command=(--dir "$here/reports" -- xargs -0 -a "$dir/files" cat) floor_modes=(--read) ;;
    squish) cat_command=(--dir "$here" -- cat reports.sqd reports.sqi) ;;
    jam) cat_command=(--dir "$here" -- cat reports.jhr reports.jdx reports.jdt) ;;
  esac
  # One floor run in each mode, its time kept under the mode.
  floor_run() {
    local mode line
    for mode in "${floor_modes[@]}"; do
      line=$(timed -- "$floor" "$mode" "$format" "${floor_areas[@]}")
      read -r seconds kib code <<<"$line"
      if [[ $code -ne 0 ]]; then
        echo "$name: the floor ($mode) exited $code" >&2
        exit 1
      fi
      floors[$mode]+="$seconds "
    done
  }
  fresh_copy() {
    rm -rf "$here"/reports* "$here/out"
    cp -a "$dir"/reports* "$here/"
    mkdir -p "$here/out"
  }
  local fresh=() marked=() cats=() line seconds kib code
  local -A floors=() peak=([fresh]=0 [marked]=0)
  take() { # label expected-exit result-line
    read -r seconds kib code <<<"$3"
    if [[ $code -ne $2 ]]; then
      echo "$name: the $1 run exited $code, not $2; its log is $here/log-$1.txt" >&2
      exit 1
    fi
    if ((kib > peak[$1])); then peak[$1]=$kib; fi
  }
  echo "running $name ($runs runs)..." >&2
  fresh_copy
  timed --dir "$here" --stdout "$here/log-fresh.txt" -- "$program" "${arguments[@]}" >/dev/null
  timed "${cat_command[@]}" >/dev/null
  floor_run
  floors=()
  for ((run = 0; run < runs; run++)); do
    fresh_copy
    line=$(timed --dir "$here" --stdout "$here/log-fresh.txt" -- "$program" "${arguments[@]}")
    take fresh 1 "$line"
    fresh+=("$seconds")
    line=$(timed "${cat_command[@]}")
    cats+=("${line%% *}")
    line=$(timed --dir "$here" --stdout "$here/log-marked.txt" -- "$program" "${arguments[@]}")
    take marked 0 "$line"
    marked+=("$seconds")
    line=$(timed "${cat_command[@]}")
    cats+=("${line%% *}")
    floor_run
  done
  local f m c l="" lmode="" mode t
  f=$(printf '%s\n' "${fresh[@]}" | median)
  m=$(printf '%s\n' "${marked[@]}" | median)
  c=$(printf '%s\n' "${cats[@]}" | median)
  for mode in "${floor_modes[@]}"; do
    t=$(tr ' ' '\n' <<<"${floors[$mode]}" | grep . | median)
    if [[ -z $l ]] || awk -v a="$t" -v b="$l" 'BEGIN { exit !(a < b) }'; then l=$t lmode=${mode#--}; fi
  done
  local bytes
  bytes=$(du -sb --apparent-size "$dir"/reports* | awk '{ s += $1 } END { print s }')
  rows+=("$(awk -v name="$name" -v count="$count" -v items="$items" -v which="$which" -v f="$f" -v m="$m" \
    -v c="$c" -v l="$l" -v lmode="$lmode" -v pf="${peak[fresh]}" -v pm="${peak[marked]}" -v bytes="$bytes" 'BEGIN {
      if (items == "") { unit = m / count * 1e6; per = sprintf("%.2f µs/msg", unit) }
      else { unit = f / items * 1e6; per = sprintf("%.2f µs/item", unit) }
      printf "| %s | %d | %s | %.1f MB | %.3f | %.3f | %.0f | %s | %.3f | %.3f %s | %.2fx | %.2fx | %.2fx | %.2fx | %.1f | %.1f |\t%.6f\n",
        name, count, which, bytes / 1e6, f, m, count / m, per, c, l, lmode, f / c, m / c, l / c, m / l, pf / 1024, pm / 1024,
        unit }')")
}

for entry in "${cases[@]}"; do
  name=${entry%%|*}
  if [[ ${#wanted[@]} -gt 0 && ! " ${wanted[*]} " =~ " $name " ]]; then continue; fi
  run_case "$entry"
done

echo
echo "$(date -u '+%Y-%m-%d %H:%M UTC'); $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //');" \
  "$(free -g | awk '/^Mem:/ { print $2 }') GiB; Linux $(uname -r); $runs runs each"
echo
echo "| case | messages | templates | files | fresh s | marked s | marked msgs/s | cost | cat s | floor s | fresh/cat | marked/cat | floor/cat | marked/floor | fresh MiB | marked MiB |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
for row in "${rows[@]}"; do
  printf '%s\n' "${row%%$'\t'*}"
  key=$(awk -F'|' '{ gsub(/ /, "", $2); print $2 }' <<<"${row%%$'\t'*}")
  unit_cost[$key]=${row##*$'\t'}
done
echo
for pair in "${pairs[@]}"; do
  read -r small large <<<"$pair"
  [[ -n ${unit_cost[$small]:-} && -n ${unit_cost[$large]:-} ]] || continue
  awk -v a="$small" -v b="$large" -v x="${unit_cost[$small]}" -v y="${unit_cost[$large]}" \
    'BEGIN { printf "cost per unit from %s to %s: %+.1f%%\n", a, b, (y / x - 1) * 100 }'
done
