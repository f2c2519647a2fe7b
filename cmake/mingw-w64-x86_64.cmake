# Cross-compiling for 64-bit Windows with Debian's MinGW-w64, posix thread model (the win32 one has
# no std::mutex). AEROLUME_WINDOWS_PREFIX names the folder holding the cross-built libraries
# (libjpeg-turbo, pugixml, GLEW, googletest) that scripts/install-deps --windows makes.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)
set(CMAKE_AR ${triplet}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${triplet}-ranlib CACHE FILEPATH "")

# Libraries come from the private prefix and the compiler's own folder only, never from the build
# machine; programs (the generator, windres) from the build machine.
if(NOT AEROLUME_WINDOWS_PREFIX AND DEFINED ENV{AEROLUME_WINDOWS_PREFIX})
  set(AEROLUME_WINDOWS_PREFIX $ENV{AEROLUME_WINDOWS_PREFIX})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES AEROLUME_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${triplet} ${AEROLUME_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
