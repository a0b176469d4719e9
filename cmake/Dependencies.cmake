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

find_package(OpenSSL 3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
