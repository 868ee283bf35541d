# Sourced by the Wine scripts. kavel_wine_prefix PREFIX ROOT makes PREFIX once, cut off from
# the host, with ROOT reachable as drive K:. Safe to call from several processes at once.

kavel_wine_prefix() {
    local prefix=$1 root=$2
    [ -f "$prefix/.kavel-ready" ] && return 0
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        [ -f "$prefix/.kavel-ready" ] && exit 0
        # Only a prefix that we began to make and did not finish is made again; any other is left alone.
        if [ -e "$prefix" ] && [ ! -f "$prefix.making" ]; then
            echo "wine-run: $prefix is not a prefix of the tests; set KAVEL_WINEPREFIX to another folder" >&2
            exit 1
        fi
        echo "wine-run: making the Wine prefix $prefix (once, about 15 s)" >&2
        touch "$prefix.making"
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
        rm -f "$prefix.making"
    ) 9>"$prefix.lock" || return 1
}
