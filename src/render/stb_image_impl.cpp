// The one compiled copy of stb_image. Assimp pulls in a library that exports stbi_* symbols
// of its own; defining the implementation here makes ours the one the game links against.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
