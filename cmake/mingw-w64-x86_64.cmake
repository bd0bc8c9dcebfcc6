# Cross-build for 64-bit Windows with Debian's mingw-w64 (POSIX threads, for std::thread).
# ZIVARO_DEPENDANCES_WINDOWS names the prefix where scripts/build-windows installed the
# target's own libsodium, Brotli, GoogleTest, Asio and nlohmann/json.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZIVARO_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${ZIVARO_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZIVARO_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZIVARO_TRIPLET}-windres)

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZIVARO_DEPENDANCES_WINDOWS)
# Only the target's trees: nothing may come from the build machine's /usr/include.
set(CMAKE_FIND_ROOT_PATH /usr/${ZIVARO_TRIPLET} ${ZIVARO_DEPENDANCES_WINDOWS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "${ZIVARO_DEPENDANCES_WINDOWS}/lib/pkgconfig:/usr/${ZIVARO_TRIPLET}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# One self-contained executable: the C++ runtime, winpthreads and zlib linked in, so no
# DLL of the toolchain has to travel with it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test discovery and the tests run the target's programs under Wine (Debian's `wine`
# starts its 64-bit loader for a 64-bit program).
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
