#!/usr/bin/env bash
# Regenerates the trimmed copies of the navigation kernels the kernel tests
# read: about a day around each encounter, only the segments needed.
# Usage: tests/kernels/data/make_trimmed_kernels.sh <trim command> <folder of the full kernels>
set -euo pipefail
trim=$1
k=$2
out=$(cd "$(dirname "$0")" && pwd)
"$trim" "$out/vgr1_jup_ca.bsp" "1979-03-05" "1979-03-06" "$k/vgr1_jup230.bsp" -31:5
"$trim" "$out/vgr2_jup_ca.bsp" "1979-07-09" "1979-07-10" "$k/vgr2_jup230.bsp" -32:5
"$trim" "$out/vgr1_sat_ca.bsp" "1980-11-12 12:00" "1980-11-13 12:00" "$k/vgr1_sat337.bsp" -31:6
"$trim" "$out/vgr2_sat_ca.bsp" "1981-08-25 12:00" "1981-08-26 12:00" "$k/vgr2_sat337.bsp" -32:6
"$trim" "$out/vgr2_ura_ca.bsp" "1986-01-24 12:00" "1986-01-25" "$k/vgr2.ura182.bsp" -32:7 799:7 701:7 705:7
"$trim" "$out/vgr2_nep_ca.bsp" "1989-08-25 03:00" "1989-08-25 09:40" "$k/vgr2_nep097.bsp" -32:8 899:8 801:8
# The probe kernel keeps the older identification word and the big-endian order of its source.
"$trim" "$out/gll_probe_entry.bsp" "1995-12-07 12:00" "1995-12-07 22:07" --big-endian --older-id \
  "$k/s960730a.bsp" -344:5 599:5 501:5
# The Galilean moons over the whole late-1995 satellite reconstruction, for the
# check of the moons' mean-element model (tests/tools/galilean_resonance_test.cpp).
"$trim" "$out/gll_moons_1995.bsp" "1995-09-01" "1995-12-08" --big-endian --older-id \
  "$k/s960730a.bsp" 599:5 501:5 502:5 503:5 504:5
cp "$k/naif0012.tls" "$out/naif0012.tls"
