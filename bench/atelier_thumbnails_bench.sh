#!/usr/bin/env bash
# The atelier under Wine and Xvfb: opening a 96-picture quiz until every
# thumbnail of the list is shown, against the same quiz whose pictures are
# missing (placeholders only). See the .py beside it.
set -euo pipefail
exec python3 -B "$(dirname "$0")/atelier_thumbnails_bench.py" "$@"
