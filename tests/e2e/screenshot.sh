#!/usr/bin/env bash
# Starts the built program in a fresh folder under a virtual X server, takes a screenshot of the
# screen and checks that the shaped calculator is seen: its body drawn, its white corners cut away.
# Usage: screenshot.sh <taxcalc executable> <folder for the screenshot>
set -euo pipefail
program=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/taxcalc"
mkdir -p "$out"
shot="$out/calculator.png"
rm -f "$shot"

export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 800x700x24" bash -c '
  set -u
  "$1/taxcalc" & pid=$!
  # The window is centred: 375 x 532 on 800 x 700 puts its corner at (212, 84).
  for i in $(seq 1 100); do
    sleep 0.1
    import -window root "$2" 2>/dev/null || continue
    centre=$(convert "$2" -format "%[fx:p{400,350}.r+p{400,350}.g+p{400,350}.b]" info:)
    [[ "$centre" != "0" ]] && break
  done
  kill $pid 2>/dev/null; wait $pid 2>/dev/null
  exit 0
' _ "$work" "$shot"

[[ -s "$shot" ]] || { echo "no screenshot"; exit 1; }
[[ -f "$work/设置税率表.dat" && -f "$work/print.dbf" ]] || { echo "default files missing"; exit 1; }
spread=$(convert "$shot" -colorspace Gray -format "%[fx:standard_deviation]" info:)
corner=$(convert "$shot" -format "%[fx:p{213,85}.r+p{213,85}.g+p{213,85}.b]" info:)
body=$(convert "$shot" -format "%[fx:p{400,350}.r+p{400,350}.g+p{400,350}.b]" info:)
echo "spread=$spread corner=$corner body=$body"
awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || { echo "screenshot is blank"; exit 1; }
[[ "$corner" == "0" ]] || { echo "the white corner of the window is not cut away"; exit 1; }
[[ "$body" != "0" ]] || { echo "the calculator body is not drawn"; exit 1; }
echo "calculator seen: $shot"
