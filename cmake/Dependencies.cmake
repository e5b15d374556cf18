# Every third-party library comes from a Debian package (see scripts/install-deps.sh).
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)
find_package(GLEW REQUIRED)
find_package(glfw3 3.3 REQUIRED)
find_package(assimp REQUIRED)
find_package(Freetype REQUIRED)
find_package(Bullet REQUIRED)
find_package(glm REQUIRED)
find_package(OpenAL REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(INIH REQUIRED IMPORTED_TARGET INIReader inih)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
# Debian's libimgui-dev: one static library that already holds the GLFW and OpenGL 3 back-ends.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)

# Bullet's find module only gives variables; wrap them in one target.
add_library(bullet INTERFACE)
target_include_directories(bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(bullet INTERFACE ${BULLET_LIBRARIES})
