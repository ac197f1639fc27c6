#!/usr/bin/env bash
# Runs every fuzz target on a seed corpus of the game's real files, at most three at a time, one
# core each. FUZZ_SECONDS (default 600) per target. A crash leaves its input in build-fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build-fuzz/bin
seconds=${FUZZ_SECONDS:-600}
parallel=${FUZZ_PARALLEL:-3}
work=build-fuzz/corpus
findings=build-fuzz/findings
mkdir -p "$findings"

seed() {  # seed <target> <files...>
  local dir=$work/$1
  shift
  mkdir -p "$dir"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/$(echo "$f" | tr '/' '_')"; done
  return 0
}
prefixed() {  # prefixed <target> <byte> <files...>: the content fuzzer's first byte picks the kind
  local dir=$work/$1 byte=$2
  shift 2
  mkdir -p "$dir"
  for f in "$@"; do
    { printf "\\x$byte"; cat "$f"; } > "$dir/$byte-$(echo "$f" | tr '/' '_')"
  done
}

seed ProfileReaderFuzz fuzz/seeds/profile/*
seed ProfileShowFuzz fuzz/seeds/profile/*
seed SettingsFuzz fuzz/seeds/settings/*
seed SettingsRecordingFuzz fuzz/seeds/settings/*
seed SettingsWriteFuzz fuzz/seeds/settings/*
seed ReplayReaderFuzz fuzz/seeds/replay/*
# A font cut short is the damage the font parser met; the shipped fonts start the corpus.
seed FontFuzz /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
head -c 20000 /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf > "$work/FontFuzz/truncated.ttf" 2>/dev/null || true
seed DataTablesFuzz assets/Resources/AssetsBundle/Data.json
prefixed ContentFuzz 00 assets/Scenes/*.json
prefixed ContentFuzz 01 assets/Resources/Npc/*.json assets/Resources/Ui/*.json assets/Resources/Weapons/*.json
prefixed ContentFuzz 02 assets/Resources/Anim/*.json
seed NavCacheFuzz build/generated/navcache/*.bin build-fuzz/generated/navcache/*.bin

run() {
  local target=$1
  local log=build-fuzz/$target.log
  echo "fuzz: $target for ${seconds}s"
  if "$bin/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=1048576 -timeout=20 \
      -artifact_prefix="$findings/$target-" -print_final_stats=1 "$work/$target" >"$log" 2>&1; then
    echo "fuzz: $target: $(grep -E 'stat::number_of_executed_units' "$log" | awk '{print $2}') runs, no finding"
  else
    echo "fuzz: $target FOUND A PROBLEM (see $log and $findings)" >&2
    return 1
  fi
}

status=0
# FUZZ_TARGETS="A B" runs only those.
targets=(${FUZZ_TARGETS:-ProfileReaderFuzz ProfileShowFuzz SettingsFuzz SettingsRecordingFuzz SettingsWriteFuzz ReplayReaderFuzz
         FontFuzz DataTablesFuzz ContentFuzz NavCacheFuzz})
for ((i = 0; i < ${#targets[@]}; i += parallel)); do
  pids=()
  for t in "${targets[@]:i:parallel}"; do
    run "$t" &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || status=1; done
done
exit $status
