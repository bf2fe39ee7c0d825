# The whole set-up on a fresh Debian 12 machine:
#   make run    install what is missing, build, generate the media, play
#   make test   the same set-up, then every test
# make run LAYOUT=portrait|portrait2|landscape|square plays a handheld layout.
#   make sanitize  every test, e2e included, on a build with ASan and UBSan
#   make tsan      the tests of the threads (worker, hints, sound, start-up) on a build with ThreadSanitizer
#   make fuzz      each fuzz harness for FUZZ_SECONDS, JOBS at a time (clang's libFuzzer)
#   make install [PREFIX=/usr] [DESTDIR=...]   install the program, its media and desktop files
#   make package                               build the Debian package in build/
#   make web    the browser build in build/web (make serve: on http://127.0.0.1:8000)
#   make web-dist  that page as build/trellune-web.zip, ready for a web game host

PACKAGES := build-essential cmake pkg-config googletest libgtest-dev \
	libsdl1.2-dev libsdl-image1.2-dev libsdl-gfx1.2-dev libsdl2-2.0-0 \
	libcairo2-dev libfreetype-dev fonts-dejavu-core libjpeg62-turbo-dev \
	libopenmpt-dev clang-format xvfb xdotool python3 python3-xlib x11-utils imagemagick \
	clang libclang-rt-14-dev \
	dpkg-dev file lintian desktop-file-utils appstream

# The browser build: emcc with its built-in SDL, libopenmpt from Debian's source
# package (apt-get source needs dpkg-dev), Debian's chromium for its test.
WEB_PACKAGES := emscripten dpkg-dev chromium nodejs

BUILD   ?= build
JOBS    ?= $(shell nproc)
LAYOUT  ?=
PREFIX  ?=

SANITIZE_BUILD ?= build-sanitize
TSAN_BUILD     ?= build-tsan
FUZZ_BUILD     ?= build-fuzz
FUZZ_SECONDS   ?= 180
FUZZ_TARGETS   := settings font pack level picture music sound records code custom

.PHONY: run test build deps install-packages clean format bench install package web web-deps web-dist serve sanitize tsan fuzz

deps:
	@$(MAKE) --no-print-directory install-packages WANT="$(PACKAGES)"

web-deps:
	@$(MAKE) --no-print-directory install-packages WANT="$(WEB_PACKAGES)"
	@command -v npm >/dev/null || $(MAKE) --no-print-directory install-packages WANT=npm
	@[ "$$(id -u)" != 0 ] || tools/web/deb-src.sh

install-packages:
	@missing="$$(for p in $(WANT); do \
		dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	done)"; \
	if [ -n "$$missing" ]; then \
		if [ "$$(id -u)" = 0 ]; then \
			echo "Installing:" $$missing; \
			apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
		else \
			echo "Missing packages. Run:"; \
			echo "  sudo apt-get install -y" $$missing; \
			exit 1; \
		fi; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

run: build
ifeq ($(LAYOUT),)
	cd $(BUILD) && ./trellune
else
	cmake --build $(BUILD) -j$(JOBS) --target media_$(LAYOUT)
	mkdir -p $(BUILD)/layouts/$(LAYOUT)
	cp $(BUILD)/trellune $(BUILD)/layouts/$(LAYOUT)/trellune
	cp $(BUILD)/media/level.txt $(BUILD)/media/names.txt $(BUILD)/layouts/$(LAYOUT)/media/ 2>/dev/null || true
	cd $(BUILD)/layouts/$(LAYOUT) && ./trellune
endif

test: build web
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 600

# Sanitizer reports stop the test that caused them; tests/sanitize.supp names
# the known leaks outside our code.
SANITIZE_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELLUNE_SANITIZE=ON
	$(SANITIZE_ENV) cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j$(JOBS) --timeout 1200

# The code that runs on more than one thread: the hints' worker, the sound
# device's callback and the intro tune read at start-up. A race stops the test
# that met it; tests/tsan.supp names only races inside libraries we do not build.
# A test that captures standard error fails with status 66 and no report: run
# it again with log_path=/tmp/tsan added to TSAN_OPTIONS to read the report.
TSAN_ENV := TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp halt_on_error=1 second_deadlock_stack=1"
TSAN_TESTS := test_hints test_hss test_audio test_catalogue test_edit_board test_worker
TSAN_CASES := '^(Hints|Hss|Audio|Catalogue|EditCheck|Worker)'

tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELLUNE_TSAN=ON
	$(TSAN_ENV) cmake --build $(TSAN_BUILD) -j$(JOBS) --target $(TSAN_TESTS)
	cd $(TSAN_BUILD) && $(TSAN_ENV) ctest --output-on-failure -j$(JOBS) --timeout 1200 -R $(TSAN_CASES)

# Each harness for FUZZ_SECONDS, JOBS at a time; tests/fuzz/run.sh tells where
# new inputs and findings go and sums up the runs.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DTRELLUNE_FUZZ=ON -DTRELLUNE_TOOLS=OFF
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzzers
	tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS) $(FUZZ_TARGETS)

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

package: build
	cd $(BUILD) && cpack -G DEB

WEB_OUT := $(abspath $(BUILD))/web
web: build web-deps
	NODE_PATH=/usr/share/nodejs tools/web/libopenmpt.sh $(BUILD)/web-deps/libopenmpt
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(BUILD)/web-build -DCMAKE_BUILD_TYPE=Release \
		-DTRELLUNE_OPENMPT=$(abspath $(BUILD))/web-deps/libopenmpt \
		-DTRELLUNE_NATIVE_BUILD=$(abspath $(BUILD)) -DTRELLUNE_WEB_OUT=$(WEB_OUT)
	cmake --build $(BUILD) -j$(JOBS) --target media_portrait2
	NODE_PATH=/usr/share/nodejs cmake --build $(BUILD)/web-build -j$(JOBS)
	mkdir -p $(BUILD)/web-test
	cp tests/web/package.json tests/web/package-lock.json $(BUILD)/web-test/
	cd $(BUILD)/web-test && npm ci --no-audit --no-fund --loglevel=error

web-dist: web
	cmake --build $(BUILD)/web-build --target web_dist

# Sends the gzip copies to browsers that accept them, as a web host would.
serve: web
	python3 tools/web/serve.py $(WEB_OUT) 8000

# Frame, transition, level-start and start-up costs on all five layouts (figures only).
BENCH_LAYOUTS := portrait portrait2 landscape square
bench: build
	cmake --build $(BUILD) -j$(JOBS) --target trellune_bench $(addprefix media_,$(BENCH_LAYOUTS))
	$(BUILD)/tools/bench/trellune_bench $(BUILD)/media
	for l in $(BENCH_LAYOUTS); do $(BUILD)/tools/bench/trellune_bench $(BUILD)/layouts/$$l/media; done

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)

# One code style for the whole tree (.clang-format).
FORMAT_DIRS := core host shell render assets audio screens game platform tools tests
format:
	find $(FORMAT_DIRS) \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i
