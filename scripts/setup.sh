# Sourced by the scripts: installs what is missing on Debian, and starts a virtual display.

kavel_say() { echo "== $*" >&2; }

# kavel_need PACKAGE...: installs the packages that are not installed yet, without recommends.
kavel_need() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    kavel_say "Installing ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What builds the programs and runs them under Wine.
kavel_build_packages=(cmake ninja-build g++ g++-mingw-w64-x86-64-posix googletest libc-bin)
kavel_wine_packages=(wine wine64 xvfb xauth xdotool openbox fonts-liberation fonts-wine imagemagick procps python3)

# kavel_start_display: starts Xvfb on a free display, and openbox on it; sets DISPLAY.
# kavel_stop_display ends both. The caller traps EXIT to call it.
kavel_xvfb_pid=
kavel_openbox_pid=
kavel_start_display() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    kavel_xvfb_pid=$!
    local number
    read -r number <"$fifo"
    rm -f "$fifo"
    export DISPLAY=:$number
    openbox >/dev/null 2>&1 &
    kavel_openbox_pid=$!
    kavel_say "Virtual display $DISPLAY"
}
kavel_stop_display() {
    local pid
    for pid in $kavel_openbox_pid $kavel_xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    kavel_openbox_pid=
    kavel_xvfb_pid=
}
