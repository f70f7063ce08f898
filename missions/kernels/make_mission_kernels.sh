#!/usr/bin/env bash
# Cuts the navigation kernels the shipped missions read out of the flight
# projects' kernels, with our own trimming command: only the segments the
# missions use, from a day before each mission's span to eight days after it
# (the satellite tables run a day beyond the span and their last record up to
# five days more), whole records kept.
# Usage: missions/kernels/make_mission_kernels.sh <skelmar-kernel-trim> <folder of the full kernels>
set -euo pipefail
trim=$1
k=$2
out=$(cd "$(dirname "$0")" && pwd)
"$trim" "$out/vgr1_jup.bsp" "1979-03-04" "1979-03-08" "$k/vgr1_jup230.bsp" -31:5
"$trim" "$out/vgr2_jup.bsp" "1979-07-07" "1979-07-12" "$k/vgr2_jup230.bsp" -32:5
"$trim" "$out/vgr1_sat.bsp" "1980-11-11" "1980-11-14" "$k/vgr1_sat337.bsp" -31:6
"$trim" "$out/vgr2_sat.bsp" "1981-08-24" "1981-08-28" "$k/vgr2_sat337.bsp" -32:6
"$trim" "$out/vgr2_ura.bsp" "1986-01-22" "1986-02-02" "$k/vgr2.ura182.bsp" \
  -32:7 7:0 10:0 799:7 701:7 702:7 703:7 704:7 705:7
"$trim" "$out/vgr2_nep.bsp" "1989-08-23" "1989-09-03" "$k/vgr2_nep097.bsp" -32:8 8:0 10:0 899:8 801:8
# The probe reconstruction ends at 1995-12-07 22:05:59; its moons and Jupiter
# from the end of November. Kept in the older identification word and the
# big-endian order of its source.
"$trim" "$out/gll_jup.bsp" "1995-11-28" "1995-12-08" --big-endian --older-id \
  "$k/s960730a.bsp" 5:0 10:0 599:5 501:5 502:5 503:5 504:5
cp "$k/naif0012.tls" "$out/naif0012.tls"
