# The two set-up commands (see README.md): `make play` and `make test`.
.PHONY: play test sanitize fuzz build assets clean

play:
	scripts/install-deps.sh play
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUARANTOR_TESTS=OFF -DQUARANTOR_BENCH=OFF
	cmake --build build/release -j$$(nproc) --target quarantor
	scripts/play.sh

test:
	scripts/install-deps.sh test
	scripts/test.sh

# The tests and one short play with AddressSanitizer and UndefinedBehaviorSanitizer (build/sanitize).
sanitize:
	scripts/install-deps.sh test
	scripts/sanitize.sh

# Runs a libFuzzer driver per file loader for FUZZ_SECONDS each (default 180; build/fuzz).
fuzz:
	scripts/install-deps.sh fuzz
	scripts/fuzz.sh

# Regenerates every file under Resources/ (installs Blender, sox, lame, espeak-ng, ...).
assets:
	bash assets/install-tools.sh
	bash assets/make-models.sh
	bash assets/make-media.sh

clean:
	rm -rf build
