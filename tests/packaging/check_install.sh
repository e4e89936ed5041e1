#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers

# What installing and packaging leave behind:
#   cmake --install gives bin/nivo-darura, a valid desktop entry, hicolor
#   icons, AppStream metadata named like the desktop entry, compressed
#   manual pages, the bash completion of nivo-darura-cli, and the
#   copyright file and Debian changelog;
#   the installed program answers --version without a display or a network;
#   cpack -G DEB gives a package with the dependencies dpkg-shlibdeps found,
#   holding all of that, on which lintian reports no error and no warning.
#
#   check_install.sh BUILD_DIR
#
# lintian and appstreamcli are used when installed (scripts/install-deps.sh
# tests installs both); with CI set, a missing one is a failure.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_install: $*" >&2; exit 1; }
notes=()
have() {
    command -v "$1" >/dev/null && return 0
    [ -z "${CI:-}" ] || fail "$1 is not installed"
    notes+=("$1 not installed: not run")
    return 1
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
prefix=$work/prefix
[ -x "$prefix/bin/nivo-darura" ] || fail "no bin/nivo-darura"

# The desktop entry is named by the AppStream id, and the metadata says so.
desktops=("$prefix"/share/applications/*.desktop)
[ ${#desktops[@]} = 1 ] || fail "expected one desktop entry, found ${#desktops[@]}"
desktop=${desktops[0]}
[ -x "$prefix/bin/nivo-darura-cli" ] || fail "no bin/nivo-darura-cli"
desktop-file-validate "$desktop" || fail "$desktop is not valid"
grep -q '^Exec=nivo-darura$' "$desktop" || fail "the desktop entry starts another command"
grep -q '^Icon=nivo-darura$' "$desktop" || fail "the desktop entry names another icon"
# The window's WM_CLASS is the program's name: docks group it with its entry.
grep -q '^StartupWMClass=nivo-darura$' "$desktop" || fail "the desktop entry expects another window class"
for size in 16 32 48 64 128 256 512; do
    [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/nivo-darura.png" ] || fail "no ${size}x${size} icon"
done
id=$(basename "$desktop" .desktop)
[[ "$id" =~ ^[a-z][a-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*){2,}$ ]] || fail "the desktop entry's name '$id' is no reverse-DNS id"
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no share/metainfo/$id.metainfo.xml"
grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metadata launches another entry"
if have appstreamcli; then
    appstreamcli validate --no-net --explain "$metainfo" >"$work/appstream" 2>&1 ||
        { cat "$work/appstream" >&2; fail "appstreamcli validate rejects $metainfo"; }
fi

# --version opens no socket: it runs with no network at all.
if [ "$(id -u)" = 0 ]; then isolate=(unshare -n); else isolate=(unshare -rn); fi
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "${isolate[@]}" "$prefix/bin/nivo-darura" --version)
[[ "$version" == "NIVO Darura "* ]] || fail "--version printed '$version'"
number=${version#NIVO Darura }
grep -q "<release version=\"$number\"" "$metainfo" || fail "the metadata has no release $number"

# A manual page per program, gzip-compressed, with the sections a reader
# looks for.
programs=(nivo-darura nivo-darura-cli)
for program in "${programs[@]}"; do
    page=$prefix/share/man/man1/$program.1.gz
    [ -f "$page" ] || fail "no share/man/man1/$program.1.gz"
    gzip -t "$page" || fail "$page is not gzip-compressed"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT 'EXIT STATUS' EXAMPLES 'SEE ALSO'; do
        zcat "$page" | grep -qx ".SH \"\\?$section\"\\?" || fail "$program(1) has no $section section"
    done
done

doc=$prefix/share/doc/nivo-darura
head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "share/doc/nivo-darura/copyright is not in the machine-readable form"
zcat "$doc/changelog.gz" | head -n 1 | grep -q "^nivo-darura ($number) " ||
    fail "the Debian changelog's newest entry is not $number"
# bash-completion's loader finds the completion by the program's name.
completion=$prefix/share/bash-completion/completions/nivo-darura-cli
[ -f "$completion" ] || fail "no share/bash-completion/completions/nivo-darura-cli"
[ ! -x "$completion" ] || fail "the bash completion is executable"
bash -n "$completion" || fail "the bash completion is not valid bash"
cli_version=$(env -u DISPLAY -u WAYLAND_DISPLAY "${isolate[@]}" "$prefix/bin/nivo-darura-cli" --version)
[[ "$cli_version" == "nivo-darura-cli (NIVO Darura) "* ]] || fail "nivo-darura-cli --version printed '$cli_version'"

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6network6 libc6 qt6-qpa-plugins; do
    [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
# Package managers show the synopsis in one line and the rest as it is.
description=$(dpkg-deb -f "$deb" Description)
synopsis=$(head -n 1 <<<"$description")
[ ${#synopsis} -le 80 ] || fail "the synopsis is ${#synopsis} characters long: '$synopsis'"
long_line=$(tail -n +2 <<<"$description" | awk 'length > 80' | head -n 1)
[ -z "$long_line" ] || fail "a description line is longer than 80 characters: '$long_line'"
dpkg-deb -c "$deb" >"$work/contents"
for path in usr/bin/nivo-darura usr/bin/nivo-darura-cli "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
            usr/share/doc/nivo-darura/copyright usr/share/doc/nivo-darura/changelog.gz \
            usr/share/bash-completion/completions/nivo-darura-cli; do
    grep -q " \./$path\$" "$work/contents" || fail "the package holds no /$path"
done
for program in "${programs[@]}"; do
    grep -q " \./usr/share/man/man1/$program.1.gz\$" "$work/contents" || fail "the package holds no $program(1)"
done

if have lintian; then
    # Info and pedantic remarks are shown, not failed on.
    lintian --fail-on error,warning --display-info --pedantic "$deb" >"$work/lintian" 2>&1 ||
        { cat "$work/lintian" >&2; fail "lintian reports errors or warnings on $(basename "$deb")"; }
    sed 's/^/lintian: /' "$work/lintian"
fi

echo "installed: $version; package $(basename "$deb"), Depends: $depends"
for note in "${notes[@]}"; do echo "note: $note"; done
