# System libraries, found once and attached as imported targets.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8 libpcre2-16)

if(RPG_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(RPG_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Web requests, bundles and images.
find_package(CURL REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(nlohmann_json REQUIRED)
find_package(PNG REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
if(RPG_BUILD_TESTS)
  # Loopback HTTP servers in tests.
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
