# The two set-up commands (see README.md): `make play` and `make test`; `make package` builds
# the Debian package.
.PHONY: play test sanitize lint fuzz package build assets clean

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

# clang-format and clang-tidy over the code (.clang-format, .clang-tidy); fails on any finding.
lint:
	scripts/install-deps.sh lint
	scripts/lint.sh

# Runs a libFuzzer driver per file loader for FUZZ_SECONDS each (default 180; build/fuzz).
fuzz:
	scripts/install-deps.sh fuzz
	scripts/fuzz.sh

# quarantor_<version>_amd64.deb in the repository root; install it with `sudo apt install ./quarantor_*.deb`.
package:
	scripts/install-deps.sh package
	scripts/package.sh

# Regenerates every file under Resources/ and the icon (installs Blender, sox, lame, espeak-ng, ...);
# the enemies' navigation mesh last, from the level model just made.
assets:
	bash assets/install-tools.sh
	bash assets/make-models.sh
	bash assets/make-media.sh
	bash assets/make-icon.sh
	scripts/install-deps.sh test
	scripts/bake-navigation.sh

clean:
	rm -rf build
