# The two commands of the README: `make run` and `make test`. Both install the Debian
# packages they need when they are missing, then configure and build with CMake presets.

APT_PACKAGES := cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev libgl-dev \
                libgtest-dev libgmock-dev libbenchmark-dev libcurl4-openssl-dev xvfb xauth \
                nlohmann-json3-dev libsimdjson-dev libxxhash-dev liblzma-dev dpkg-dev python3-pyftpdlib \
                vsftpd openssl libssl-dev openssh-server openssh-client \
                dbus at-spi2-core python3-pyatspi \
                g++-mingw-w64-x86-64-posix mingw-w64 googletest wine wine64

.PHONY: run test test-windows build-release build-dev deps fuzz bench package screenshots clean

deps:
	@missing=""; for p in $(APT_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq --no-install-recommends $$missing; \
	fi

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release

build-dev: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev

run: build-release
	./build/release/velk

test: build-dev
	ctest --preset dev
	$(MAKE) --no-print-directory test-windows

# The core and velk-cli cross-built for 64-bit Windows with MinGW-w64 (the libraries Debian has
# only for Linux are built from Debian's own sources, see cmake/windows/third_party.cmake), then
# the core tests and a velk-cli run under Wine, headless, in a Wine prefix of the build's own.
# Wine comes from Debian's wine (the wine command) and wine64, which only recommends it.
test-windows: deps
	cmake --preset windows-cross >/dev/null
	cmake --build --preset windows-cross
	ctest --preset windows-cross

# Each fuzz_* target runs 60 s on its own corpus, seeded from fuzz/seeds/<name without fuzz_>
# and given the tokens of fuzz/<name>.dict when they exist; a finding is kept in
# build/fuzz/artifacts/<name>/ and stops the run. Inputs may grow past 128 KiB, so that lines
# longer than the 64 KiB the readers take are tried.
fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz --target velk_fuzzers
	@for t in build/fuzz/fuzz/fuzz_*; do \
	  [ -f "$$t" ] && [ -x "$$t" ] || continue; \
	  name=$$(basename $$t); seeds=fuzz/seeds/$${name#fuzz_}; \
	  mkdir -p build/fuzz/corpus/$$name build/fuzz/artifacts/$$name; \
	  [ -d "$$seeds" ] || seeds=; \
	  dict=; [ -f fuzz/$$name.dict ] && dict=-dict=fuzz/$$name.dict; \
	  echo "== $$name (60 s)"; \
	  $$t -max_total_time=60 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 -max_len=140000 $$dict \
	    -artifact_prefix=build/fuzz/artifacts/$$name/ build/fuzz/corpus/$$name $$seeds || exit 1; \
	done

# The benchmarks build in a folder of their own (optimised, without the GUI), so that a
# measurement never rebuilds or waits on the release build. Pass Google Benchmark options in
# BENCH_ARGS, e.g. make bench BENCH_ARGS=--benchmark_filter=Load
bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELK_GUI=OFF -DVELK_TESTS=OFF \
	  -DVELK_BENCH=ON >/dev/null
	cmake --build build/bench --target velk_bench
	./build/bench/bench/velk_bench $(BENCH_ARGS)

# The Debian package of velk and velk-cli with the desktop entry and the icon, built in a
# folder of its own (optimised, without tests): build/package/velk_<version>_<arch>.deb
package: deps
	cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELK_TESTS=OFF \
	  -DVELK_BENCH=OFF >/dev/null
	cmake --build build/package --target package

# The screenshots of the README (docs/screenshots/), taken under a virtual display.
screenshots: deps
	docs/screenshots.sh

clean:
	rm -rf build
