// The one compiled copy of stb_image and stb_image_resize. Assimp pulls in a library that
// exports stbi_* symbols of its own; defining the implementation here makes ours the one the
// game links against.
// No GL driver takes a texture edge above 16384, so larger images are refused while decoding,
// before stb_image allocates gigabytes for them.
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>
