# Cross-build for 64-bit Windows with Debian's mingw-w64 (posix threads), the
# tests run through Wine. MORVEL_WINDOWS_PREFIX is the folder of the
# libraries cross-built for it (RE2, GoogleTest, the nlohmann header);
# scripts/build-windows.sh makes it and passes it in.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MORVEL_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MORVEL_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MORVEL_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${MORVEL_MINGW}-windres)
set(CMAKE_ASM_COMPILER ${MORVEL_MINGW}-gcc-posix)

# Passed on to the compiler checks CMake runs with this file.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MORVEL_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${MORVEL_MINGW} ${MORVEL_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees only the cross-built libraries, never the system's own.
if(MORVEL_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} ${MORVEL_WINDOWS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()

# No DLLs of the compiler's run time beside the executable: it imports only
# the system's own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# ctest and gtest_discover_tests run the test programs through Wine.
find_program(MORVEL_WINE NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(MORVEL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MORVEL_WINE})
endif()
