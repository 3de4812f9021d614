#!/usr/bin/env bash
# The release zip is the same whoever builds it: packed once as this user
# and once as another (uid and gid 65534), from the same files at the same
# time, the two zips are the same bytes, and hold the programs and the
# read-me. Needs root to become the other user; skipped (exit 77) without
# it.
#   zip_owner_test.sh PACK_SCRIPT README WORK PROGRAM...
set -euo pipefail
pack=$1 readme=$2 work=$3
shift 3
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
    -D ZIP=test.zip -D STAGE="$work/stage-$who" -D DIST="$work/dist-$who" -P "$pack" >/dev/null
}
pack_as root
pack_as other setpriv --reuid=65534 --regid=65534 --clear-groups
if ! cmp "$work/dist-root/test.zip" "$work/dist-other/test.zip"; then
  echo "The zip packed by uid 65534 differs from root's; both are left in $work." >&2
  exit 1
fi
expected=$(for file in "${staged[@]}" "$readme"; do basename "$file"; done)
held=$(cd "$work/dist-root" && cmake -E tar tf test.zip)
if [ "$held" != "$expected" ]; then
  printf 'The zip holds:\n%s\ninstead of:\n%s\n' "$held" "$expected" >&2
  exit 1
fi
rm -rf "$work"
echo "The zips packed by root and by uid 65534 are the same, with $(echo $held)."
