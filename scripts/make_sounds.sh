#!/usr/bin/env bash
# Synthesises the game's sound clips with SoX into assets/sounds/ (mono, 22.05 kHz, 16-bit)
# and writes assets/sounds/sounds.json, the length of every clip in seconds. The WAV files are
# committed: nothing at build, run or test time needs SoX; run this again after changing a
# recipe. Every clip is built from tones, noise, envelopes and sweeps, then given some room.
set -euo pipefail

HERE="$(cd "$(dirname "$0")" && pwd)"
OUT="$HERE/../assets/sounds"
if ! command -v sox >/dev/null; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "make_sounds: installing sox"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q sox
fi
mkdir -p "$OUT"
T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT
F=(-r 22050 -c 1 -b 16)
# SoX's repeatable mode: the noise is the same on every run, so the committed clips are too.
sox() { command sox -R "$@"; }
calc() { awk "BEGIN { print $1 }"; }

# tone FILE SECONDS WAVE FREQ [effects...]: one synthesised voice ("%n" is n semitones from A4).
tone() {
  local file=$1 len=$2 wave=$3 freq=$4
  shift 4
  sox -n "${F[@]}" "$T/$file.wav" synth "$len" "$wave" "$freq" gain -6 "$@"
}
# mix OUT IN... : the inputs summed at half level each (the clip is normalised at the end).
mix() {
  local out=$1
  shift
  local args=()
  for f in "$@"; do args+=(-v 0.5 "$T/$f.wav"); done
  sox -m "${args[@]}" "${F[@]}" "$T/$out.wav"
}
# finish NAME IN [effects...]: the committed clip, peak at -1 dBFS. Room is left for the
# effects' tails, then the silence after them is cut and the very end faded, so no clip ends
# with a click.
finish() {
  local name=$1 in=$2
  shift 2
  sox "$T/$in.wav" "$T/$name.wet.wav" gain -6 pad 0 0.6 "$@"
  sox "$T/$name.wet.wav" "$T/$name.cut.wav" reverse silence 1 0.002 -60d reverse
  sox "$T/$name.cut.wav" "${F[@]}" "$OUT/$name.wav" fade h 0 -0 0.02 gain -n -1
}

# coin: two bright metallic clinks, the second higher, with a short shine.
tone c1a 0.30 sine 1976 fade q 0.002 0.30 0.28 gain -3
tone c1b 0.30 sine 2960 fade q 0.002 0.22 0.20 gain -9
tone c2a 0.40 sine 2637 fade q 0.002 0.40 0.37 gain -3 pad 0.09
tone c2b 0.40 sine 3951 fade q 0.002 0.30 0.28 gain -9 pad 0.09
mix coin c1a c1b c2a c2b
finish coin coin reverb 30 50 40

# elixir: bubbles rising through liquid, over a soft slosh.
bubbles=()
i=0
for spec in "0.00 380 900" "0.07 520 1200" "0.13 300 760" "0.21 640 1400" "0.27 450 1050" \
            "0.36 560 1300" "0.43 350 880"; do
  read -r at lo hi <<<"$spec"
  tone "b$i" 0.07 sine "$lo-$hi" fade q 0.005 0.07 0.04 gain -4 pad "$at"
  bubbles+=("b$i")
  i=$((i + 1))
done
tone slosh 0.6 brownnoise 0 lowpass 500 fade h 0.05 0.6 0.4 gain -14
mix elixir "${bubbles[@]}" slosh
finish elixir elixir chorus 0.6 0.9 45 0.4 0.25 2 -s reverb 40

# build: three hammer knocks on wood.
knocks=()
for k in 0 1 2; do
  at=$(calc "$k * 0.2")
  tone "kn$k" 0.09 brownnoise 0 lowpass 1400 fade q 0.001 0.09 0.08 gain 2 pad "$at"
  tone "kt$k" 0.12 sine 190-120 fade q 0.001 0.12 0.11 gain -2 pad "$at"
  knocks+=("kn$k" "kt$k")
done
mix build "${knocks[@]}"
finish build build reverb 25 50 30

# upgrade: a rising chime, C E G C, bell partials ringing into each other.
chimes=()
n=0
for note in %3 %7 %10 %15; do
  at=$(calc "$n * 0.12")
  tone "u$n" 0.9 sine "$note" fade q 0.003 0.9 0.85 gain -4 pad "$at"
  tone "v$n" 0.6 triangle "$note" fade q 0.003 0.6 0.55 gain -14 pad "$at"
  chimes+=("u$n" "v$n")
  n=$((n + 1))
done
tone sparkle 0.5 sine %27 fade q 0.003 0.5 0.45 gain -16 pad 0.36
mix upgrade "${chimes[@]}" sparkle
finish upgrade upgrade chorus 0.7 0.9 55 0.4 0.25 2 -t reverb 50

# click: a short soft tick for buttons.
tone ck1 0.035 square 1900 highpass 900 fade q 0.001 0.035 0.03 gain -6
tone ck2 0.05 sine 1200 fade q 0.001 0.05 0.045 gain -6
mix click ck1 ck2
finish click click lowpass 6000

# buy: a cash register: drawer rattle, then the bell "ching".
tone rattle 0.12 whitenoise 0 bandpass 3000 1.5q fade q 0.002 0.12 0.1 gain -10
tone bell1 0.8 sine 2093 fade q 0.002 0.8 0.75 gain -3 pad 0.1
tone bell2 0.8 sine 2637 fade q 0.002 0.7 0.65 gain -5 pad 0.1
tone bell3 0.5 sine 5274 fade q 0.002 0.4 0.35 gain -15 pad 0.1
mix buy rattle bell1 bell2 bell3
finish buy buy reverb 35

# cannon: a low boom with a falling body and a rumble.
tone boom 1.0 brownnoise 0 lowpass 320 fade q 0.004 1.0 0.95 gain 6
tone body 0.6 sine 90-35 fade q 0.002 0.6 0.55
tone crack 0.06 whitenoise 0 lowpass 2500 fade q 0.001 0.06 0.05 gain -6
mix cannon boom body crack
finish cannon cannon overdrive 8 reverb 60 50 80

# arrow: a whoosh sweeping past, then the thunk of it landing.
tone whoosh 0.35 pinknoise 0 bandpass 1800 0.8q fade h 0.15 0.35 0.15 gain -2
tone thunk 0.1 sine 160-90 fade q 0.001 0.1 0.09 pad 0.33
tone thwack 0.04 brownnoise 0 lowpass 1800 fade q 0.001 0.04 0.035 gain -2 pad 0.33
mix arrow whoosh thunk thwack
finish arrow arrow reverb 20

# sword: a metal clang, inharmonic partials over a sharp strike.
clang=()
m=0
for spec in "1120 -4 0.9" "1747 -6 0.8" "2833 -8 0.6" "4150 -12 0.4" "587 -10 0.7"; do
  read -r hz g len <<<"$spec"
  tone "s$m" "$len" sine "$hz" fade q 0.001 "$len" "$(calc "$len - 0.02")" gain "$g"
  clang+=("s$m")
  m=$((m + 1))
done
tone strike 0.03 whitenoise 0 highpass 2000 fade q 0.001 0.03 0.025 gain -4
mix sword "${clang[@]}" strike
finish sword sword chorus 0.6 0.9 40 0.4 0.3 3 -s reverb 30

# spell: a shimmering, rising cloud of high tones.
shim=()
p=0
for spec in "1500-2400 0.00" "1900-3000 0.10" "2300-3500 0.20" "1200-2000 0.05" "2800-4200 0.30"; do
  read -r sweep at <<<"$spec"
  tone "sp$p" 1.0 sine "$sweep" tremolo 14 60 fade h 0.25 1.0 0.45 gain -6 pad "$at"
  shim+=("sp$p")
  p=$((p + 1))
done
mix spell "${shim[@]}"
finish spell spell chorus 0.6 0.9 50 0.4 0.25 2 -t reverb 70 50 90

# explosion: a noise burst dying into a long low rumble.
tone burst 0.7 whitenoise 0 lowpass 1600 fade q 0.002 0.7 0.65 gain 2
tone rumble 1.6 brownnoise 0 lowpass 160 fade q 0.01 1.6 1.4 gain 2
tone drop 0.8 sine 70-30 fade q 0.002 0.8 0.75 gain -2
mix explosion burst rumble drop
finish explosion explosion overdrive 10 reverb 70 50 100

# victory: a short major fanfare, C E G then a held C, brassy.
fan=()
q=0
for spec in "%-9 0.00 0.18" "%-5 0.18 0.18" "%-2 0.36 0.18" "%3 0.54 1.0"; do
  read -r note at len <<<"$spec"
  tone "fa$q" "$len" sawtooth "$note" lowpass 2200 fade h 0.02 "$len" 0.15 gain -6 pad "$at"
  tone "fb$q" "$len" square "$note" lowpass 1500 fade h 0.02 "$len" 0.15 gain -14 pad "$at"
  fan+=("fa$q" "fb$q")
  q=$((q + 1))
done
tone fc 1.0 sawtooth %-2 lowpass 1800 fade h 0.05 1.0 0.3 gain -12 pad 0.54
mix victory "${fan[@]}" fc
finish victory victory chorus 0.6 0.9 50 0.4 0.25 2 -t reverb 50

# defeat: a falling minor line, A F D, ending on a low wavering A.
fall=()
r=0
for spec in "%0 0.00 0.40" "%-4 0.40 0.40" "%-7 0.80 0.40" "%-12 1.20 0.90"; do
  read -r note at len <<<"$spec"
  tone "d$r" "$len" triangle "$note" tremolo 5 30 fade h 0.03 "$len" 0.25 gain -5 pad "$at"
  fall+=("d$r")
  r=$((r + 1))
done
mix defeat "${fall[@]}"
finish defeat defeat lowpass 2500 reverb 60

# levelup: a quick arpeggio up two octaves with a sparkle on top.
arp=()
s=0
for note in %3 %7 %10 %15 %19 %22; do
  at=$(calc "$s * 0.07")
  tone "a$s" 0.25 square "$note" lowpass 3500 fade q 0.003 0.25 0.2 gain -10 pad "$at"
  tone "t$s" 0.3 sine "$note" fade q 0.003 0.3 0.25 gain -4 pad "$at"
  arp+=("a$s" "t$s")
  s=$((s + 1))
done
mix levelup "${arp[@]}"
finish levelup levelup reverb 45

# footstep: a soft scuff and thump on earth.
tone scuff 0.08 brownnoise 0 lowpass 700 fade q 0.002 0.08 0.07 gain 2
tone thump 0.07 sine 110-70 fade q 0.001 0.07 0.06 gain -4
mix footstep scuff thump
finish footstep footstep

# pick: a light rising blip when something is selected.
tone pk1 0.09 sine 700-1300 fade q 0.003 0.09 0.07
tone pk2 0.09 triangle 1400-2600 fade q 0.003 0.09 0.07 gain -14
mix pick pk1 pk2
finish pick pick reverb 20

# drop: a wooden thud when a building is put down.
tone dr1 0.16 sine 240-110 fade q 0.002 0.16 0.14
tone dr2 0.07 brownnoise 0 lowpass 900 fade q 0.002 0.07 0.06 gain -2
mix drop dr1 dr2
finish drop drop reverb 20

# swing: a blade or club cutting the air, a short rising then falling whoosh.
tone sw1 0.22 pinknoise 0 bandpass 1200 1.2q fade h 0.08 0.22 0.12 gain -1
tone sw2 0.22 whitenoise 0 bandpass 3200 2q fade h 0.06 0.22 0.14 gain -10
mix swing sw1 sw2
finish swing swing reverb 15

# hit: a blow landing on a body, a dull punch over a short crack.
tone ht1 0.16 sine 150-55 fade q 0.001 0.16 0.14
tone ht2 0.05 brownnoise 0 lowpass 2400 fade q 0.001 0.05 0.045 gain 1
tone ht3 0.03 whitenoise 0 highpass 2500 fade q 0.001 0.03 0.025 gain -8
mix hit ht1 ht2 ht3
finish hit hit reverb 15

# death: a falling groan, then the body hitting the ground.
tone dt1 0.55 sawtooth 220-90 lowpass 900 tremolo 9 40 fade q 0.03 0.55 0.3
tone dt2 0.2 sine 90-45 fade q 0.002 0.2 0.18 pad 0.5
tone dt3 0.1 brownnoise 0 lowpass 700 fade q 0.002 0.1 0.09 pad 0.5
mix death dt1 dt2 dt3
finish death death reverb 35

# roar: the boss's low growl, two detuned saws under a rumble.
tone rr1 1.0 sawtooth 70-55 lowpass 600 tremolo 14 50 fade q 0.15 1.0 0.45
tone rr2 1.0 sawtooth 74-57 lowpass 500 tremolo 11 40 fade q 0.15 1.0 0.45
tone rr3 1.0 brownnoise 0 lowpass 300 fade q 0.2 1.0 0.5 gain -4
mix roar rr1 rr2 rr3
finish roar roar overdrive 6 reverb 50

# village_music: a gentle 12 s loop at 80 beats a minute: a soft pad C Am F G under a plucked
# pentatonic melody. The reverb tail of the end is folded onto the start so the loop is
# seamless.
BEAT=0.75
parts=()
c=0
for chord in "%-21 %-17 %-14" "%-24 %-21 %-17" "%-28 %-24 %-21" "%-26 %-22 %-19"; do
  at=$(calc "$c * 4 * $BEAT")
  v=0
  for note in $chord; do
    tone "p$c$v" 3.2 triangle "$note" lowpass 900 fade h 0.6 3.2 1.0 gain -14 pad "$at"
    parts+=("p$c$v")
    v=$((v + 1))
  done
  c=$((c + 1))
done
# Melody: one note per entry "beat semitone length-in-beats".
e=0
for spec in "0 %3 1" "1 %7 1" "2 %10 2" "4 %12 1" "5 %10 1" "6 %7 2" \
            "8 %5 1" "9 %7 1" "10 %3 2" "12 %2 1" "13 %3 1" "14 %-2 2"; do
  read -r beat note len <<<"$spec"
  at=$(calc "$beat * $BEAT")
  dur=$(calc "$len * $BEAT + 0.4")
  tone "m$e" "$dur" pluck "$note" fade q 0.005 "$dur" 0.5 gain -6 pad "$at"
  tone "h$e" "$dur" sine "$note" fade h 0.02 "$dur" 0.6 gain -18 pad "$at"
  parts+=("m$e" "h$e")
  e=$((e + 1))
done
mix music_raw "${parts[@]}"
sox "$T/music_raw.wav" "$T/music_wet.wav" gain -6 chorus 0.6 0.9 55 0.4 0.25 2 -t reverb 55 50 80 \
  pad 0 2
LOOP=$(calc "16 * $BEAT")
sox "$T/music_wet.wav" "$T/music_body.wav" trim 0 "$LOOP"
sox "$T/music_wet.wav" "$T/music_tail.wav" trim "$LOOP"
mix music_loop music_body music_tail
sox "$T/music_loop.wav" "${F[@]}" "$OUT/village_music.wav" trim 0 "$LOOP" gain -n -3

# battle_music: an 8 s loop at 120 beats a minute in A minor: war drums on every beat with
# a snare roll into each bar, a low bass ostinato and a brassy call over it. Like the village
# music, the reverb tail of the end is folded onto the start so the loop is seamless.
BBEAT=0.5
bparts=()
for b in $(seq 0 15); do
  at=$(calc "$b * $BBEAT")
  tone "bd$b" 0.25 sine 70-40 fade q 0.002 0.25 0.22 gain 2 pad "$at"
  tone "bn$b" 0.12 brownnoise 0 lowpass 400 fade q 0.002 0.12 0.1 gain -4 pad "$at"
  bparts+=("bd$b" "bn$b")
  if [ $((b % 4)) -eq 3 ]; then
    for h in 0 1 2; do
      hat=$(calc "$at + 0.25 + $h * 0.08")
      tone "sn$b$h" 0.07 whitenoise 0 bandpass 2500 1q fade q 0.001 0.07 0.06 gain -10 pad "$hat"
      bparts+=("sn$b$h")
    done
  fi
done
o=0
for spec in "0 %-24" "1 %-24" "2 %-21" "3 %-24" "4 %-28" "5 %-28" "6 %-26" "7 %-26"; do
  read -r bar note <<<"$spec"
  for half in 0 1; do
    at=$(calc "$bar * 2 * $BBEAT + $half * $BBEAT")
    tone "bs$o$half" 0.45 sawtooth "$note" lowpass 500 fade q 0.01 0.45 0.3 gain -8 pad "$at"
    bparts+=("bs$o$half")
  done
  o=$((o + 1))
done
l=0
for spec in "0 %0 1" "1 %3 1" "2 %7 2" "4 %5 1" "5 %3 1" "6 %2 2" "8 %0 1" "9 %3 1" \
            "10 %7 1" "11 %10 1" "12 %12 2" "14 %7 2"; do
  read -r beat note len <<<"$spec"
  at=$(calc "$beat * $BBEAT")
  dur=$(calc "$len * $BBEAT + 0.15")
  tone "br$l" "$dur" sawtooth "$note" lowpass 1800 fade h 0.03 "$dur" 0.2 gain -12 pad "$at"
  tone "bq$l" "$dur" square "$note" lowpass 1200 fade h 0.03 "$dur" 0.2 gain -20 pad "$at"
  bparts+=("br$l" "bq$l")
  l=$((l + 1))
done
mix bmusic_raw "${bparts[@]}"
sox "$T/bmusic_raw.wav" "$T/bmusic_wet.wav" gain -6 reverb 35 50 60 pad 0 2
BLOOP=$(calc "16 * $BBEAT")
sox "$T/bmusic_wet.wav" "$T/bmusic_body.wav" trim 0 "$BLOOP"
sox "$T/bmusic_wet.wav" "$T/bmusic_tail.wav" trim "$BLOOP"
mix bmusic_loop bmusic_body bmusic_tail
sox "$T/bmusic_loop.wav" "${F[@]}" "$OUT/battle_music.wav" trim 0 "$BLOOP" gain -n -3

# The clip lengths the game reads (headless runs know when a clip ends without decoding it).
{
  echo "{"
  first=1
  for f in "$OUT"/*.wav; do
    name=$(basename "$f" .wav)
    [ $first -eq 1 ] || echo ","
    first=0
    printf '  "%s": %s' "$name" "$(soxi -D "$f")"
  done
  echo ""
  echo "}"
} >"$OUT/sounds.json"
echo "make_sounds: $(ls "$OUT"/*.wav | wc -l) clips, $(du -sh "$OUT" | cut -f1) in $OUT"
