#!/usr/bin/env bash
# The release zip is the same whoever builds it: packed under the name it
# ships with once as this user and once as another (uid and gid 65534), from
# the same files at the same time, the two zips are the same bytes, and hold
# the programs and the read-me, which names the zip; the SHA256SUMS beside
# the zip names it alone and holds its sum. Needs root to become the other
# user; skipped (exit 77) without it.
#   zip_owner_test.sh PACK_SCRIPT README WORK ZIP PROGRAM...
set -euo pipefail
pack=$1 readme=$2 work=$3 zip=$4
shift 4
programs=("$@")
if [ "$(id -u)" -ne 0 ]; then
  echo "Skipped: only root can pack as another user."
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
chmod 0777 "$work"
cp "${programs[@]}" "$readme" "$work"/
chmod 0644 "$work"/*
staged=()
for program in "${programs[@]}"; do staged+=("$work/$(basename "$program")"); done
pack_as() {
  local who=$1 list
  shift
  list=$(IFS=';' && echo "${staged[*]}")
  "$@" env SOURCE_DATE_EPOCH=1766102400 cmake -D SOURCE_DIR="$work" \
    -D PROGRAMS="$list" -D README="$work/$(basename "$readme")" \
    -D ZIP="$zip" -D STAGE="$work/stage-$who" -D DIST="$work/dist-$who" -P "$pack" >/dev/null
}
pack_as root
pack_as other setpriv --reuid=65534 --regid=65534 --clear-groups
if ! cmp "$work/dist-root/$zip" "$work/dist-other/$zip"; then
  echo "The zip packed by uid 65534 differs from root's; both are left in $work." >&2
  exit 1
fi
expected=$(for file in "${staged[@]}" "$readme"; do basename "$file"; done)
held=$(cd "$work/dist-root" && cmake -E tar tf "$zip")
if [ "$held" != "$expected" ]; then
  printf 'The zip holds:\n%s\ninstead of:\n%s\n' "$held" "$expected" >&2
  exit 1
fi
if ! grep -qF "$zip" "$readme"; then
  echo "The read-me does not name the zip it comes in, $zip." >&2
  exit 1
fi
if [ "$(cut -d' ' -f3- "$work/dist-root/SHA256SUMS")" != "$zip" ] ||
  ! (cd "$work/dist-root" && sha256sum --strict --quiet -c SHA256SUMS); then
  printf 'SHA256SUMS does not hold the sum of %s alone:\n%s\n' "$zip" \
    "$(cat "$work/dist-root/SHA256SUMS")" >&2
  exit 1
fi
rm -rf "$work"
echo "The two $zip packed by root and by uid 65534 are the same, with $(echo $held)," \
  "and SHA256SUMS holds its sum."
