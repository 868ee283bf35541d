# Sourced by the Wine scripts. kavel_wine_prefix PREFIX ROOT makes PREFIX once, cut off from
# the host, with ROOT reachable as drive K:. Safe to call from several processes at once.

kavel_wine_prefix() {
    local prefix=$1 root=$2
    [ -f "$prefix/.kavel-ready" ] && return 0
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        [ -f "$prefix/.kavel-ready" ] && exit 0
        echo "wine-run: making the Wine prefix $prefix (once, about 15 s)" >&2
        rm -rf "$prefix"
        WINEPREFIX=$prefix WINEDEBUG=-all wineboot -i >/dev/null 2>&1
        WINEPREFIX=$prefix wineserver -w
        # User folders: real folders inside the prefix instead of links into the home.
        local dir link
        for dir in "$prefix"/drive_c/users/*/; do
            for link in "$dir"*; do
                if [ -L "$link" ]; then
                    rm -f "$link"
                    mkdir -p "$link"
                fi
            done
        done
        # Drives: only C: (the prefix) and K: (the working copy).
        local drive
        for drive in "$prefix"/dosdevices/*; do
            case $(basename "$drive") in
                c:) ;;
                *) rm -f "$drive" ;;
            esac
        done
        ln -s "$root" "$prefix/dosdevices/k:"
        # Wine would remake the links when it updates the prefix: it never updates this one.
        echo disable >"$prefix/.update-timestamp"
        touch "$prefix/.kavel-ready"
    ) 9>"$prefix.lock"
}
