// The sound layer takes positions and directions in irrKlang's left-handed convention, which the
// game's callers were written against (they hand the listener a look direction with x and z
// negated). OpenAL is right-handed, so z is mirrored on the way in; left and right then come out
// on the correct side.
#pragma once

#include <glm/vec3.hpp>

inline glm::vec3 toOpenAl(glm::vec3 v) {
    return {v.x, v.y, -v.z};
}
