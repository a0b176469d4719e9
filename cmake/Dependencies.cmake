# System libraries, found once and attached as imported targets.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

find_package(nlohmann_json REQUIRED)

pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8 libpcre2-16)

if(RPG_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(RPG_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# libprotobuf and protoc: only the codec cross-check in the tests and the codec benchmark.
if(RPG_BUILD_TESTS OR RPG_BUILD_BENCH)
  pkg_check_modules(PROTOBUF REQUIRED IMPORTED_TARGET protobuf)
  find_program(PROTOC_EXECUTABLE protoc REQUIRED)
endif()
find_package(OpenSSL 3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
