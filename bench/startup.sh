#!/usr/bin/env bash
# Start-up and memory, side by side with an empty window (run by hand; not part of the tests):
#   bench/startup.sh [build dir, default build-test] [runs, default 7]
# Measures, as medians of several runs, from process start:
#   empty window   an SDL window with an OpenGL 3.3 context, cleared and swapped once
#   game windowed  zarvo-run's first drawn frame of the menu (its summary's startup_ms)
#   game headless  zarvo-run --headless's first game frame (startup_ms)
# and the peak resident memory of each (the game's over two seconds of its menu).
# Targets: windowed <= 2x the empty window, headless <= 1.5x the empty window; peak memory
# windowed <= 90 MB, headless <= 35 MB.
# Both programs take the time from a static object built before main, so neither counts the
# dynamic loader's work before that. Needs a display (DISPLAY, e.g. under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
runs=${2:-7}
game="$build/app/zarvo-run"
[ -x "$game" ] || { echo "no $game: build the zarvo-run target first" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || { echo "needs a display (DISPLAY)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/empty_window.cpp" <<'CPP'
// The least a windowed start can do: open an SDL window with an OpenGL 3.3 core context, clear
// it and swap once; prints the milliseconds from process start to that swap.
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <chrono>
#include <cstdio>
static const auto g_start = std::chrono::steady_clock::now();
int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* w = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!w) return 1;
    SDL_GLContext c = SDL_GL_CreateContext(w);
    if (!c) return 1;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(w);
    glFinish();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.1f %.1f\n", ms, usage.ru_maxrss / 1024.0);
    SDL_GL_DeleteContext(c);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
CPP
c++ -O2 -std=c++20 "$work/empty_window.cpp" -o "$work/empty_window" $(pkg-config --cflags --libs sdl2 epoxy)

startup_ms() { python3 -c 'import json,sys; d = json.load(sys.stdin); print(d["startup_ms"], d["peak_rss_mb"])'; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

# Each run adds "milliseconds peak-MB" to its list; the medians are taken column by column.
empty=() windowed=() headless=()
for ((i = 0; i < runs; i++)); do
    # Interleaved, so that the machine's load falls on all three alike.
    empty+=("$("$work/empty_window")")
    windowed+=("$("$game" --seconds 2 --summary --quiet --data-dir "$(mktemp -d -p "$work")" 2>/dev/null | startup_ms)")
    headless+=("$("$game" --headless --seconds 0.2 --summary --quiet --data-dir "$(mktemp -d -p "$work")" | startup_ms)")
done
column() { printf '%s\n' "${@:2}" | awk -v c="$1" '{print $c}' | median; }
e=$(column 1 "${empty[@]}") em=$(column 2 "${empty[@]}")
w=$(column 1 "${windowed[@]}") wm=$(column 2 "${windowed[@]}")
h=$(column 1 "${headless[@]}") hm=$(column 2 "${headless[@]}")
awk -v e="$e" -v w="$w" -v h="$h" -v em="$em" -v wm="$wm" -v hm="$hm" -v n="$runs" 'BEGIN {
    printf "start-up, median of %d runs (ms from process start; peak resident MB)\n", n
    printf "  empty window, first swap      %7.1f           %6.1f MB\n", e, em
    printf "  game windowed, first menu     %7.1f   %.2fx   %6.1f MB   (targets <= 2x, <= 90 MB)\n", w, w / e, wm
    printf "  game headless, first frame    %7.1f   %.2fx   %6.1f MB   (targets <= 1.5x, <= 35 MB)\n", h, h / e, hm
}'
