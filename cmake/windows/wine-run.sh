#!/bin/sh
# wine-run.sh PROGRAM.exe ARGS...: runs a program of the Windows cross build under Wine,
# headless and in a Wine prefix of the build's own (WINEPREFIX, made on first use), so that
# nothing of the user's Wine set-up is used or changed. The prefix is made without asking to
# install Mono or Gecko, which a console program never needs.
set -eu
: "${WINEPREFIX:=${VELK_WINE_PREFIX:-$PWD/wine-prefix}}"
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY
wine=$(command -v wine)
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot --init > "$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log" >&2; exit 1; }
fi
exec "$wine" "$@"
