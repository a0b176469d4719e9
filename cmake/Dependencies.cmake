# System libraries, found once and attached as imported targets.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8 libpcre2-16)
find_package(nlohmann_json 3 REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(ZLIB REQUIRED)

# Web requests, bundles and images.
find_package(CURL REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(PNG REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

if(RPG_BUILD_TESTS)
  find_package(GTest REQUIRED)
  # Loopback HTTP servers in tests.
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(RPG_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# libprotobuf and protoc: only the codec cross-check in the tests and the codec benchmark.
if(RPG_BUILD_TESTS OR RPG_BUILD_BENCH)
  pkg_check_modules(PROTOBUF REQUIRED IMPORTED_TARGET protobuf)
  find_program(PROTOC_EXECUTABLE protoc REQUIRED)
endif()
