# Shared by scripts/run, scripts/test and scripts/package: the Debian packages N-5 needs and the
# build set-up.

N5_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
N5_BUILD=${N5_BUILD:-$N5_ROOT/build}
N5_JOBS=${N5_JOBS:-$(nproc)}

# What building the application and the plug-in needs, and making a release of them (the fonts
# are compiled in; python3, openssl and xz-utils make the archive, its signature and its feed).
N5_BUILD_PACKAGES=(
    cmake ninja-build g++ pkg-config ccache git
    juce-modules-source libfftw3-dev nlohmann-json3-dev libicu-dev
    libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev libcurl4-openssl-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev
    libpng-dev libjpeg-dev zlib1g-dev libssl-dev libarchive-dev
    fonts-inter fonts-jetbrains-mono fonts-urw-base35
    python3 openssl xz-utils
)

# What the tests, the benchmarks and the development tools need besides.
N5_TEST_PACKAGES=(
    clang-format libsndfile1-dev
    libgtest-dev libgmock-dev libbenchmark-dev libaubio-dev
    liblilv-dev lilv-utils lv2-dev jalv jackd2
    xvfb xauth imagemagick xdotool sox
    python3-jack-client python3-soundfile python3-numpy
    locales
)

# n5_install_packages [build]: installs whatever is missing of the build packages and, without
# "build", of the test packages too: apt-get update once, then one install.
n5_install_packages()
{
    local wanted=("${N5_BUILD_PACKAGES[@]}") missing=()
    [ "${1:-}" = build ] || wanted+=("${N5_TEST_PACKAGES[@]}")
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local cmd="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "N-5 needs these Debian packages: ${missing[*]}" >&2
        echo "Install them as root, then run this again:" >&2
        echo "    sudo sh -c '$cmd'" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

# n5_build DIR [cmake options...]: configures (once) and builds one tree.
n5_build()
{
    local dir=$1; shift
    cmake -S "$N5_ROOT" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" --parallel "$N5_JOBS"
}

# n5_build_targets DIR "TARGETS" [cmake options...]: configures (once) and builds only TARGETS
# (blank-separated) and what they need.
n5_build_targets()
{
    local dir=$1 targets=$2; shift 2
    cmake -S "$N5_ROOT" -B "$dir" -G Ninja "$@"
    # shellcheck disable=SC2086 # one word per target
    cmake --build "$dir" --parallel "$N5_JOBS" --target $targets
}
