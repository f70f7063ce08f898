#!/usr/bin/env bash
# Runs a fixed set of key scripts on every adapter and mission and prints one
# line per output file: its name, the md5 of its text (text dumps) or of its
# pixels decoded to RGB (PNG shots, so the PNG encoding itself may change).
# Two runs of this script on different builds must print the same lines when
# the builds show the same screens.
#
#   bench/outputs_digest.sh [BUILD_DIR] > digest.txt
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gcc -O2 -o "$work/png_pixels" "$root/bench/png_pixels.c" -lpng

# Each script: name and keys. {S} and {T} become numbered shots and dumps.
scripts=(
  "steps|{S}{T},60{Enter}j{S}{T}jj{S}i{S}{T}m{S}s{S}jj{S}s{S}{T}"
  "scene|q5.0{Enter}{S}&5{Enter}{S}z{S}{T}w{S}{T}w{S}{T}w{S}a{S}a{S}{T}Q{S}q-1{Enter}{S}"
  "field|x{S}x{S}{T}x{S}c{S}c{S}v{S}3{S}3{S}4{S}2{S}N{S}{T}N{S}!2{Enter}{S}{T}!0.4{Enter}{S}!0.05{Enter}{S}{T}"
  "point|t{S}{T}t{S}d{S}f{S}r{S}e{S}{T}h{S}+{S}6{S}7{S}8{S}9{S}0{S}{T}5{S}{T}g{S}{T}"
  "panel|{F2}{S}{T}{F3}{S}{F4}{S}{F5}{S}{F6}{S}{F7}{S}{T}{F1}{T}{S}a{T}j{T}{F8}{S}{T}Z{T}{Enter}{S}A{T}{Enter}{S}{T}"
)
missions=(v2n v2s v1j v2u gll st gio)
adapters=(cga ega hercules)

cd "$build/missions"
for m in "${missions[@]}"; do
  for a in "${adapters[@]}"; do
    for s in "${scripts[@]}"; do
      name=${s%%|*}
      keys=${s#*|}
      out="$work/$m-$a-$name"
      mkdir -p "$out"
      k=0
      expanded=""
      rest=$keys
      while [[ $rest == *"{S}"* || $rest == *"{T}"* ]]; do
        # Replace the first {S} or {T}, whichever comes first.
        pre_s=${rest%%\{S\}*}
        pre_t=${rest%%\{T\}*}
        if [[ ${#pre_s} -le ${#pre_t} ]]; then
          expanded+="$pre_s{shot $out/$k.png}"
          rest=${rest#*\{S\}}
        else
          expanded+="$pre_t{text $out/$k.txt}"
          rest=${rest#*\{T\}}
        fi
        k=$((k + 1))
      done
      expanded+="${rest}ys{Enter}"
      status=0
      "$build/skelmar" --headless --mission "$m.ctr" --adapter "$a" --keys "$expanded" \
        >"$out/stdout.txt" 2>"$out/stderr.txt" || status=$?
      echo "$m-$a-$name status $status"
      for f in $(cd "$out" && ls | sort -V); do
        case $f in
          *.png) echo "$m-$a-$name/$f $("$work/png_pixels" "$out/$f" | md5sum | cut -d' ' -f1)" ;;
          *) echo "$m-$a-$name/$f $(md5sum <"$out/$f" | cut -d' ' -f1)" ;;
        esac
      done
    done
  done
done
