# ccache as the compiler launcher where it is installed (`make test` installs it; turn it off with
# QUARANTOR_CCACHE=OFF). A file compiled before with the same flags and the same headers comes
# from the cache, also when that was in another clone of the repository on this machine: ccache
# rewrites the paths below the repository relative to it (base_dir), and the prefix map takes
# the repository's own path out of __FILE__ and the debug information, so the folder a clone sits
# in is not part of any hash. The sloppiness lets ccache take the test programs' precompiled
# headers, which are made in the same build just before their users. The cache lives outside the
# clone (ccache's own ~/.cache/ccache).
option(QUARANTOR_CCACHE "Compile through ccache when it is installed" ON)
find_program(QUARANTOR_CCACHE_PROGRAM ccache)
if(QUARANTOR_CCACHE AND QUARANTOR_CCACHE_PROGRAM)
    foreach(language C CXX)
        set(CMAKE_${language}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
            CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
            CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
            ${QUARANTOR_CCACHE_PROGRAM})
    endforeach()
    # Source paths in messages and debug information read relative to the repository (gdb
    # finds them when started there).
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
endif()
