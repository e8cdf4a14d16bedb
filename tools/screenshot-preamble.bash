# The start the screenshot scripts share, sourced with their arguments: the command line (a program
# folder, and an output folder, docs/ by default), silent sound and nothing sent beyond this
# computer. Sets here, program_dir and out_dir; the update server is each script's own to set.
set -eu
if [ $# -lt 1 ]; then
  echo "usage: $0 <program folder> [output folder]" >&2
  exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program_dir=$(cd "$1" && pwd)
out_dir=$(mkdir -p "${2:-$here/docs}" && cd "${2:-$here/docs}" && pwd)
export SDL_AUDIODRIVER=dummy LONEVECTOR_LAN_EXTRAS=0
