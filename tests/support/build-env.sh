# Sourced by every script that builds or tests: where the trees live and how they are built.
#   FMBTN_BUILD  the build root (default: build/ in the checkout). It is the Linux tree, and
#                holds the other trees (sanitize, mingw32, mingw64, web), the Wine prefixes and
#                the oracles' kept answers; a relative path counts from the checkout
#   FMBTN_JOBS   build and test jobs (default: one per processor)
# New trees are Ninja trees (a build with nothing to do takes a fraction of a second, where
# Make takes seconds a tree); a tree configured before keeps its generator. Compiles go
# through ccache where it is installed, one cache for every clone on the machine, so a fresh
# clone recompiles only what changed since the last build anywhere here; a launcher set by the
# caller is kept.
fmbtn_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
FMBTN_BUILD=${FMBTN_BUILD:-build}
case $FMBTN_BUILD in
  /*) ;;
  *) FMBTN_BUILD=$fmbtn_root/$FMBTN_BUILD ;;
esac
export FMBTN_BUILD
export FMBTN_JOBS=${FMBTN_JOBS:-$(nproc)}
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
if command -v ccache >/dev/null && [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR=$fmbtn_root CCACHE_NOHASHDIR=1
fi
