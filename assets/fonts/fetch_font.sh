#!/bin/sh
# Fetches the HUD font from Debian's League Spartan package (SIL OFL 1.1) without installing it,
# and ships the licence text beside the font as the licence asks.
# Usage: fetch_font.sh OUT_DIR
set -e

out_dir=$1
package=fonts-league-spartan
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$work"
if ! apt-get download "$package" >/dev/null 2>&1; then
    apt-get update >/dev/null
    apt-get download "$package"
fi
dpkg-deb -x "$package"_*.deb extracted
cd - >/dev/null

font=$(find "$work/extracted" -name "LeagueSpartan-SemiBold.otf" | head -n 1)
[ -n "$font" ] || font=$(find "$work/extracted" -name '*.otf' | head -n 1)
[ -n "$font" ] || { echo "no OpenType font in $package" >&2; exit 1; }

mkdir -p "$out_dir"
cp "$font" "$out_dir/brassline.regular.otf"
{
    echo "brassline.regular.otf is $(basename "$font") from League Spartan"
    echo "(Debian package $package), licensed under the SIL Open Font License 1.1."
    echo
    zcat -f "$work"/extracted/usr/share/doc/"$package"/copyright
} >"$out_dir/LICENSE-OFL.txt"
echo "wrote $out_dir/brassline.regular.otf from $(basename "$font")"
