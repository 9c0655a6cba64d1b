#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Synthesises Tabulo's three clips with sox, from sine partials shaped into
# soft bell notes: a quick attack (no click), a smooth decay, peaks 6 to 10 dB
# below full scale and the three clips about equally loud (-20 dB RMS). Run it again after changing a note; the output
# is the same from one run to the next (-R: repeatable dither).
#
#   bonne-reponse.wav  right answer   0.63 s  22050 Hz 16-bit stereo  rising C6-E6-G6
#   bravo.wav          reward         1.59 s  22050 Hz 16-bit mono    C5-E5-G5-C6 then the chord
#   fin.wav            end of game    0.92 s  22050 Hz 16-bit stereo  gentle G5-E5-C5
set -euo pipefail
ici="$(cd "$(dirname "$0")" && pwd)"
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT

taux=22050
sox_() { sox -R -V1 "$@"; }
calc() { awk "BEGIN { print $1 }"; }
# Intermediate files in floating point, so that mixing never clips.
flottant=(-e floating-point -b 32)

# note FILE FREQUENCY LENGTH DELAY [DECAY]: one bell note, mono, starting after
# DELAY seconds, dying away along sox's fade curve DECAY (l, the default, is
# a quick chime; t, linear, rings longer). The fundamental carries a soft octave and a faint twelfth, which
# gives a glockenspiel colour without harshness.
note() {
  local fichier="$1" f="$2" duree="$3" delai="$4" declin="${5:-l}"
  sox_ -n -r "$taux" -c 1 "${flottant[@]}" "$travail/p1.wav" synth "$duree" sine "$f" vol 0.7
  sox_ -n -r "$taux" -c 1 "${flottant[@]}" "$travail/p2.wav" synth "$duree" sine "$(calc "$f * 2")" vol 0.2
  sox_ -n -r "$taux" -c 1 "${flottant[@]}" "$travail/p3.wav" synth "$duree" sine "$(calc "$f * 3")" vol 0.06
  sox_ -m -v 1 "$travail/p1.wav" -v 1 "$travail/p2.wav" -v 1 "$travail/p3.wav" "${flottant[@]}" "$travail/brut.wav"
  # 8 ms attack, then the decay over the whole note.
  sox_ "$travail/brut.wav" "${flottant[@]}" "$fichier" fade q 0.008 "$duree" "$(calc "$duree - 0.008")" \
    fade "$declin" 0 "$duree" "$duree" pad "$delai"
}

# melange OUT LENGTH CHANNELS GAIN NOTE...: mixes the notes, cuts the clip to
# its exact length with a short fade-out, and sets its peak to GAIN dBFS.
melange() {
  local sortie="$1" longueur="$2" canaux="$3" gain="$4"
  shift 4
  local entrees=()
  for n in "$@"; do entrees+=(-v "$(calc "1 / $#")" "$n"); done
  if [ "$#" -gt 1 ]; then
    sox_ -m "${entrees[@]}" "${flottant[@]}" "$travail/mix.wav"
  else
    cp "$1" "$travail/mix.wav"
  fi
  sox_ "$travail/mix.wav" -r "$taux" -b 16 -c "$canaux" "$sortie" \
    pad 0 "$longueur" trim 0 "$longueur" fade q 0 "$longueur" 0.06 gain -n "$gain"
}

# Right answer: three quick rising notes, a bright "ding-ding-ding".
note "$travail/b1.wav" 1046.50 0.30 0.00
note "$travail/b2.wav" 1318.51 0.30 0.09
note "$travail/b3.wav" 1567.98 0.45 0.18 t
melange "$ici/bonne-reponse.wav" 0.63 2 -10 "$travail/b1.wav" "$travail/b2.wav" "$travail/b3.wav"

# Reward: a rising arpeggio that settles on the full chord, held and fading.
note "$travail/r1.wav" 523.25 1.50 0.00 t
note "$travail/r2.wav" 659.25 1.38 0.12 t
note "$travail/r3.wav" 783.99 1.26 0.24 t
note "$travail/r4.wav" 1046.50 1.14 0.36 t
melange "$ici/bravo.wav" 1.59 1 -6 "$travail/r1.wav" "$travail/r2.wav" "$travail/r3.wav" "$travail/r4.wav"

# End: a calm falling phrase that resolves home, neither sad nor harsh.
note "$travail/f1.wav" 783.99 0.45 0.00 t
note "$travail/f2.wav" 659.25 0.45 0.18 t
note "$travail/f3.wav" 523.25 0.56 0.36 t
melange "$ici/fin.wav" 0.92 2 -10 "$travail/f1.wav" "$travail/f2.wav" "$travail/f3.wav"

for f in bonne-reponse bravo fin; do
  soxi "$ici/$f.wav" | grep -E 'Channels|Sample Rate|Precision|Duration'
done
