#!/usr/bin/env bash
# Makes a picture of every screen in each language with headless runs of the program, and the
# page that shows them all (README.md in the same folder). The runs are seeded, so the same
# program always makes the same files.
#   scripts/make-docs.sh [OLT [OUTDIR]]      defaults: build/olt and docs/screens
set -euo pipefail
olt=$(realpath "${1:-build/olt}")
out=$(realpath -m "${2:-$(dirname "$0")/../docs/screens}")
[ -x "$olt" ] || { echo "make-docs: no program at $olt (run make build first)" >&2; exit 2; }

# Code, name, the key that puts the pointer on its flag, the keys that choose it.
languages=(
  "ru|Russian|{Left}|{Left}{Enter}"
  "en|English|{Down}|{Enter}"
  "lt|Lithuanian|{Right}|{Right}{Enter}"
)

# File name, caption, and the keys typed after the language is chosen. Every run ends where the
# program waits for the next key, so the picture is the screen that waits.
screens=(
  "02-main-menu|Main menu|"
  "03-translation-menu|Translation menu|{Enter}"
  "04-to-binary-menu|Translation to binary: from which system|{Enter}{Enter}"
  "05-octal-to-binary|Octal 17 to binary|{Enter}{Enter}{Enter}17{Enter}"
  "06-hex-to-binary|Hexadecimal 2A to binary|{Enter}{Enter}{Down}{Enter}2A{Enter}"
  "07-decimal-to-binary|Decimal 10 to binary|{Enter}{Enter}{Down}{Down}{Enter}10{Enter}"
  "08-to-octal-menu|Translation to octal: from which system|{Enter}{Down}{Enter}"
  "09-binary-to-octal|Binary 101 to octal|{Enter}{Down}{Enter}{Enter}101{Enter}"
  "10-hex-to-octal|Hexadecimal FF to octal|{Enter}{Down}{Enter}{Down}{Enter}FF{Enter}"
  "11-decimal-to-octal|Decimal 64 to octal|{Enter}{Down}{Enter}{Down}{Down}{Enter}64{Enter}"
  "12-to-hex-menu|Translation to hexadecimal: from which system|{Enter}{Down}{Down}{Enter}"
  "13-binary-to-hex|Binary 11111111 to hexadecimal|{Enter}{Down}{Down}{Enter}{Enter}11111111{Enter}"
  "14-octal-to-hex|Octal 777 to hexadecimal|{Enter}{Down}{Down}{Enter}{Down}{Enter}777{Enter}"
  "15-decimal-to-hex|Decimal 43981 to hexadecimal|{Enter}{Down}{Down}{Enter}{Down}{Down}{Enter}43981{Enter}"
  "16-to-decimal-menu|Translation to decimal: from which system|{Enter}{Up}{Up}{Enter}"
  "17-binary-to-decimal|Binary 1010 to decimal|{Enter}{Up}{Up}{Enter}{Enter}1010{Enter}"
  "18-octal-to-decimal|Octal 17 to decimal|{Enter}{Up}{Up}{Enter}{Down}{Enter}17{Enter}"
  "19-hex-to-decimal|Hexadecimal 1A to decimal|{Enter}{Up}{Up}{Enter}{Down}{Down}{Enter}1A{Enter}"
  "20-calculation-menu|Calculation menu: the operations|{Down}{Enter}"
  "21-system-menu|Calculation menu: the systems|{Down}{Enter}{Enter}"
  "22-binary-adding|Binary calculator: 101 + 11|{Down}{Enter}{Enter}{Enter}101{Enter}11{Enter}"
  "23-octal-subtraction|Octal calculator: 777 − 1|{Down}{Enter}{Down}{Enter}{Down}{Enter}777{Enter}1{Enter}"
  "24-hex-multiplying|Hexadecimal calculator: FF × FF|{Down}{Enter}{Down}{Down}{Enter}{Down}{Down}{Enter}FF{Enter}FF{Enter}"
  "25-decimal-division|Decimal calculator: 7 ÷ 2|{Down}{Enter}{Up}{Up}{Enter}{Up}{Up}{Enter}7{Enter}2{Enter}"
  "26-rejected-number|A rejected number: 12 in the binary calculator|{Down}{Enter}{Enter}{Enter}12{Enter}"
  "27-help|Help|{Down}{Down}{Enter}"
  "28-about|About|{Up}{Up}{Enter}"
)

shoot() {  # FILE KEYS
  local status=0
  "$olt" --headless --seed 1 --keys "$2" --screenshot "$out/$1" || status=$?
  if [ "$status" -ne 3 ]; then
    echo "make-docs: '$2' ended with status $status, not 3 (waiting for a key)" >&2
    exit 1
  fi
}

mkdir -p "$out"
rm -f "$out"/*.png
shoot 00-title.png '{Wait:3000}'
for language in "${languages[@]}"; do
  IFS='|' read -r code _ pointer choose <<<"$language"
  shoot "$code-01-language-choice.png" "$pointer"
  for screen in "${screens[@]}"; do
    IFS='|' read -r name _ keys <<<"$screen"
    shoot "$code-$name.png" "$choose$keys"
  done
done

# The page: one row a screen, one column a language.
{
  echo "# olt, screen by screen"
  echo
  echo "Made by \`make docs\` (\`scripts/make-docs.sh\`) with headless runs of the program; every"
  echo "picture is the 640 × 480 screen as it waits for the next key."
  echo
  echo "![The opening picture](00-title.png)"
  echo
  header="| Screen |"
  rule="|---|"
  for language in "${languages[@]}"; do
    IFS='|' read -r _ name _ _ <<<"$language"
    header+=" $name |"
    rule+="---|"
  done
  echo "$header"
  echo "$rule"
  for screen in "01-language-choice|Language choice|" "${screens[@]}"; do
    IFS='|' read -r name caption _ <<<"$screen"
    row="| $caption |"
    for language in "${languages[@]}"; do
      IFS='|' read -r code lname _ _ <<<"$language"
      row+=" ![$caption ($lname)]($code-$name.png) |"
    done
    echo "$row"
  done
} >"$out/README.md"
