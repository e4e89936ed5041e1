#!/usr/bin/env bash
# What installing and packaging leave behind:
#   cmake --install gives bin/, a valid desktop entry and hicolor icons;
#   cpack -G DEB gives a package with the dependencies dpkg-shlibdeps found;
#   the installed program answers --version without a display or a network.
#
#   check_install.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
[ -x "$work/prefix/bin/nivo_darura" ] || fail "no bin/nivo_darura"
[ -x "$work/prefix/bin/nivo-darura-cli" ] || fail "no bin/nivo-darura-cli"
desktop=$(ls "$work"/prefix/share/applications/*.desktop)
desktop-file-validate "$desktop" || fail "$desktop is not valid"
for size in 16 32 48 64 128 256 512; do
    [ -f "$work/prefix/share/icons/hicolor/${size}x${size}/apps/nivo-darura.png" ] || fail "no ${size}x${size} icon"
done
grep -q '^Icon=nivo-darura$' "$desktop" || fail "the desktop entry names another icon"

# --version opens no socket: it runs with no network at all.
if [ "$(id -u)" = 0 ]; then isolate=(unshare -n); else isolate=(unshare -rn); fi
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "${isolate[@]}" "$work/prefix/bin/nivo_darura" --version)
[[ "$version" == "NIVO Darura "* ]] || fail "--version printed '$version'"
cli_version=$(env -u DISPLAY -u WAYLAND_DISPLAY "${isolate[@]}" "$work/prefix/bin/nivo-darura-cli" --version)
[[ "$cli_version" == "nivo-darura-cli (NIVO Darura) "* ]] || fail "nivo-darura-cli --version printed '$cli_version'"

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6network6 libc6 qt6-qpa-plugins; do
    [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
dpkg-deb -c "$deb" >"$work/contents"
grep -q ' ./usr/bin/nivo_darura$' "$work/contents" || fail "the package holds no /usr/bin/nivo_darura"
grep -q ' ./usr/bin/nivo-darura-cli$' "$work/contents" || fail "the package holds no /usr/bin/nivo-darura-cli"
echo "installed: $version; package $(basename "$deb"), Depends: $depends"
