#!/bin/sh
# cli_smoke.sh VELK-CLI.EXE DATA WORK: velk-cli.exe of the Windows build under Wine, through
# the commands a director runs on a tournament day: check, save, print, report, QBJ out and
# in, import games, and post (which a build without libcurl refuses). Each step says what it
# checked; the first that fails ends the run with 1. VELK_WINE_RUN names cmake/windows/wine-run.sh.
set -u
cli=$1
data=$2
work=$3
rm -rf "$work"
mkdir -p "$work/web"
fixture=$data/small_mode3.tournament
failures=0

velk() { "$VELK_WINE_RUN" "$cli" "$@"; }

step() { # step NAME: the outcome of the commands run before it
    if [ "$outcome" = ok ]; then echo "ok: $1"; else echo "FAILED: $1 ($outcome)"; failures=$((failures + 1)); fi
}

expect() { # expect CODE COMMAND...: runs velk-cli, keeps its output in $work/out and $work/err
    want=$1
    shift
    velk "$@" > "$work/out" 2> "$work/err"
    code=$?
    if [ "$code" -ne "$want" ]; then
        outcome="exit $code, not $want: $(head -c 300 "$work/err")"
        return 1
    fi
    outcome=ok
}

# No line end of VELK's printed output becomes "\r\n" on Windows (the pages have the line ends
# of their own format, the same bytes on every system).
no_cr() { if grep -q "$(printf '\r')" "$@"; then outcome="a \\r in $*"; return 1; fi; }

expect 0 check "$fixture" && grep -q . "$work/out" && no_cr "$work/out"
step "check reads the tournament"

expect 0 save "$fixture" "$work/Zo$(printf '\303\253').dat" && cmp -s "$fixture" "$work/Zoë.dat" ||
    { [ "$outcome" = ok ] && outcome="the saved file differs"; }
step "save writes the same bytes again, to a name beyond ASCII"

expect 0 save "$fixture" "$(printf '%s' "$work" | sed 's|/|\\|g')\\backslash.dat" &&
    cmp -s "$fixture" "$work/backslash.dat" || { [ "$outcome" = ok ] && outcome="not saved"; }
step "save takes a path with backslashes"

expect 0 print teams "$fixture" && grep -q . "$work/out" && no_cr "$work/out"
step "print teams"

expect 0 print individuals "$fixture" --gets-negs && grep -q . "$work/out" && no_cr "$work/out"
step "print individuals"

pages="spring_games.html spring_individuals.html spring_playerdetail.html spring_standings.html spring_statkey.html spring_teamdetail.html"
expect 0 report "$fixture" "$work/web/spring" && [ "$(ls "$work/web" | tr '\n' ' ')" = "$pages " ] ||
    { [ "$outcome" = ok ] && outcome="pages: $(ls "$work/web" | tr '\n' ' ')"; }
step "report writes the web report set"

expect 0 export qbj "$fixture" "$work/spring.qbj" && grep -q '"objects"' "$work/spring.qbj"
step "export qbj"

expect 0 check "$fixture" && cp "$work/out" "$work/checked.txt" &&
    expect 0 import qbj "$work/spring.qbj" "$work/from-qbj.dat" && expect 0 check "$work/from-qbj.dat" &&
    cmp -s "$work/out" "$work/checked.txt" || { [ "$outcome" = ok ] && outcome="not the same teams, players and games"; }
step "import qbj gives back the teams, players and games"

expect 0 import qbj "$data/qbj/sample-small-v1.3.qbj" "$work/sample.dat" &&
    expect 0 import games "$work/sample.dat" "$work/games.dat" "$data/qbj/room-match-example.qbj" --add-teams &&
    grep -q 'imported' "$work/out"
step "import games adds a match file's game"

expect 1 post "$fixture" && grep -q 'built without libcurl' "$work/err"
step "post says this build cannot post"

[ "$failures" -eq 0 ] || exit 1
