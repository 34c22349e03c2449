#!/bin/sh
# debian-source.sh PACKAGE VERSION FOLDER: unpacks the source of Debian's PACKAGE (the source
# package of that name, Debian's patches applied) into FOLDER/PACKAGE, once: VERSION when the
# mirrors still have it (the version of the Linux build's library), else their newest. The Windows cross build
# compiles the libraries Debian ships only for Linux from these sources.
#
# apt-get source needs deb-src lines, which a Debian machine often lacks: they are made here
# from the machine's own deb lines (the same mirrors and suites), in a private apt state under
# FOLDER, so that the system's apt settings and lists stay as they are.
set -eu
package=$1
version=$2
folder=$3
[ -f "$folder/$package/.unpacked" ] && exit 0

state=$folder/apt
mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/sources.list.d" "$folder/download"
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] && sed -n 's/^deb[[:space:]]/deb-src /p' "$list"
done > "$state/sources.list.d/deb-src.list"
for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] && sed 's/^Types:.*/Types: deb-src/' "$sources" > "$state/sources.list.d/$(basename "$sources")"
done
apt_options="-o Dir::Etc::SourceList=$state/sources.list.d/deb-src.list \
  -o Dir::Etc::SourceParts=$state/sources.list.d -o Dir::State::Lists=$state/lists \
  -o Dir::Cache=$state/cache -o Debug::NoLocking=1 -o APT::Sandbox::User=root -qq"
if [ ! -f "$state/updated" ]; then
    # shellcheck disable=SC2086
    apt-get $apt_options update
    touch "$state/updated"
fi
cd "$folder/download"
# shellcheck disable=SC2086
apt-get $apt_options source --download-only "$package=$version" 2>/dev/null ||
    apt-get $apt_options source --download-only "$package"
rm -rf "$folder/$package"
# apt checked the files against the signed index; dpkg-source's own signature check has no
# keyring here and only warns.
dsc=$(ls -t ./*.dsc | grep "/${package}_" | head -n 1)
dpkg-source --no-copy -x "$dsc" "$folder/$package" > "$folder/$package.log" 2>&1 ||
    { cat "$folder/$package.log" >&2; exit 1; }
touch "$folder/$package/.unpacked"
