# The whole set-up on a fresh Debian 12 machine:
#   make run    install what is missing, build, generate the media, play
#   make test   the same set-up, then every test
# make run LAYOUT=portrait|portrait2|landscape|square plays a handheld layout.

PACKAGES := build-essential cmake pkg-config googletest libgtest-dev \
	libsdl1.2-dev libsdl-image1.2-dev libsdl-gfx1.2-dev \
	libcairo2-dev libfreetype-dev fonts-dejavu-core libjpeg62-turbo-dev \
	libopenmpt-dev clang-format xvfb xdotool python3 python3-xlib x11-utils imagemagick

BUILD   ?= build
JOBS    ?= $(shell nproc)
LAYOUT  ?=

.PHONY: run test build deps clean format bench

deps:
	@missing="$$(for p in $(PACKAGES); do \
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
	cp $(BUILD)/media/level.txt $(BUILD)/layouts/$(LAYOUT)/media/ 2>/dev/null || true
	cd $(BUILD)/layouts/$(LAYOUT) && ./trellune
endif

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 600

# Frame, transition, level-start and start-up costs on all five layouts (figures only).
BENCH_LAYOUTS := portrait portrait2 landscape square
bench: build
	cmake --build $(BUILD) -j$(JOBS) --target trellune_bench $(addprefix media_,$(BENCH_LAYOUTS))
	$(BUILD)/tools/bench/trellune_bench $(BUILD)/media
	for l in $(BENCH_LAYOUTS); do $(BUILD)/tools/bench/trellune_bench $(BUILD)/layouts/$$l/media; done

clean:
	rm -rf $(BUILD)

# One code style for the whole tree (.clang-format).
FORMAT_DIRS := shell render assets audio screens game platform tools tests
format:
	find $(FORMAT_DIRS) \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i
