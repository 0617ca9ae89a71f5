#!/usr/bin/env bash
# Rebuilds the media of the bundled content (content/media) from the game's own generators:
# PNG artwork rendered by zarvo-content-maker, and voice-overs synthesized by it as WAV and
# encoded to MP3 with LAME (installed from the distribution when missing).
#   tools/make-content.sh [build folder]     (default: build-test)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}

if ! command -v lame >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends lame >/dev/null
fi

[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target zarvo-content-maker
"$build/tools/zarvo-content-maker" content

# Mono 44.1 kHz voice-overs at a constant 64 kbit/s, without a tag of the encoder's own.
find content/media/voice -name '*.wav' | while read -r wav; do
  lame --quiet --noreplaygain -t -m m -b 64 "$wav" "${wav%.wav}.mp3"
  rm "$wav"
done
echo "content/media rebuilt"
