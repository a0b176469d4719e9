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

# zlib: the reference CRC-32 of the frame tests and benchmarks.
if(RPG_BUILD_TESTS OR RPG_BUILD_BENCH)
  find_package(ZLIB REQUIRED)
endif()
