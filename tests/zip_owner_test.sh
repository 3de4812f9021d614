#!/usr/bin/env bash
# The release zip is the same whoever builds it: packed once as this user
# and once as another (uid and gid 65534), from the same files at the same
# time, the two zips are the same bytes. Needs root to become the other
# user; skipped (exit 77) without it.
#   zip_owner_test.sh PACK_SCRIPT PROGRAM README WORK
set -euo pipefail
pack=$1 program=$2 readme=$3 work=$4
if [ "$(id -u)" -ne 0 ]; then
  echo "Skipped: only root can pack as another user."
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
chmod 0777 "$work"
cp "$program" "$readme" "$work"/
chmod 0644 "$work"/*
pack_as() {
  local who=$1
  shift
  "$@" env SOURCE_DATE_EPOCH=1766102400 cmake -D SOURCE_DIR="$work" \
    -D PROGRAM="$work/$(basename "$program")" -D README="$work/$(basename "$readme")" \
    -D ZIP=test.zip -D STAGE="$work/stage-$who" -D DIST="$work/dist-$who" -P "$pack" >/dev/null
}
pack_as root
pack_as other setpriv --reuid=65534 --regid=65534 --clear-groups
if ! cmp "$work/dist-root/test.zip" "$work/dist-other/test.zip"; then
  echo "The zip packed by uid 65534 differs from root's; both are left in $work." >&2
  exit 1
fi
rm -rf "$work"
echo "The zips packed by root and by uid 65534 are the same."
