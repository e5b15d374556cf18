// Assimp checks its own invariants with ai_assert, and the packaged library reports a failed one
// by calling Assimp::aiAssertViolation, which aborts the process. A damaged model file can trip
// such a check deep inside the FBX converter (seen: FBXConverter.cpp "out_idx != nullptr"), and a
// damaged file must only ever give an empty model with an error line. Defining the function here
// takes the library's place (the executable's definition wins at dynamic link time), and the
// exception it throws is caught by Importer::ReadFile, which then returns no scene and keeps the
// message as its error string.
#include <stdexcept>
#include <string>

namespace Assimp { // NOLINT(readability-identifier-naming): the library's own namespace

void aiAssertViolation(const char* failed, const char* file, int line) {
    throw std::runtime_error(std::string("Assimp assertion failed: ") + failed + " (" + file + ":" +
                             std::to_string(line) + ")");
}

} // namespace Assimp
