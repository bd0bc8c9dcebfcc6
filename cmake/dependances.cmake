# The host's libraries, as targets, the same on Linux and for Windows: the system's on
# Linux; on Windows those scripts/build-windows built for the target (the toolchain file
# confines every search to them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)

# libbrotlicommon named too: the static archives do not pull it in by themselves. The
# encoder apart: only the build's tools and tests link it.
pkg_check_modules(BROTLI REQUIRED IMPORTED_TARGET libbrotlidec libbrotlicommon)
pkg_check_modules(BROTLI_ENCODEUR REQUIRED IMPORTED_TARGET libbrotlienc libbrotlicommon)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)

# Header-only, found where the target's headers are, never through a path the compiler
# would also search for the build machine.
find_path(ZIVARO_JSON_INCLUDE nlohmann/json.hpp REQUIRED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${ZIVARO_JSON_INCLUDE})

find_path(ZIVARO_ASIO_INCLUDE asio.hpp REQUIRED)
add_library(zivaro_asio INTERFACE)
target_include_directories(zivaro_asio SYSTEM INTERFACE ${ZIVARO_ASIO_INCLUDE})
target_compile_definitions(zivaro_asio INTERFACE ASIO_STANDALONE)
target_link_libraries(zivaro_asio INTERFACE Threads::Threads)

if(WIN32)
  # Built static: the headers must not expect the DLL.
  set_property(TARGET PkgConfig::SODIUM APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS SODIUM_STATIC)
  target_link_libraries(zivaro_asio INTERFACE ws2_32 mswsock)
  target_compile_definitions(zivaro_asio INTERFACE _WIN32_WINNT=0x0A00)
endif()
