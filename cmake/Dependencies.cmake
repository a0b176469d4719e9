# System libraries, found once and attached as imported targets.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8 libpcre2-16)
find_package(nlohmann_json 3 REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(ZLIB REQUIRED)
# Key-value preferences.
find_package(SQLite3 REQUIRED)

# Web requests, bundles and images.
find_package(CURL REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(PNG REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# The Debian CJK font and the subsetter that make the small fonts of the tests and the demo.
find_file(RPG_CJK_FONT wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy REQUIRED)
find_program(RPG_PYFTSUBSET pyftsubset)
if(RPG_PYFTSUBSET)
  set(RPG_SUBSET_COMMAND ${RPG_PYFTSUBSET})
else()
  find_program(RPG_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  set(RPG_SUBSET_COMMAND ${RPG_SYSTEM_PYTHON} -m fontTools.subset)
endif()

# Loopback HTTP servers: the demo servers in tools/ and the tests' servers.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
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
# Lua 5.4 and the Debian static Lua modules (luaopen_* functions), linked into the binding layer.
find_path(LUA54_INCLUDE_DIR lua.h PATHS /usr/include/lua5.4 NO_DEFAULT_PATH REQUIRED)
find_library(LUA54_STATIC_LIB NAMES liblua5.4.a REQUIRED)
add_library(Lua::lua STATIC IMPORTED)
set_target_properties(Lua::lua PROPERTIES
  IMPORTED_LOCATION ${LUA54_STATIC_LIB}
  INTERFACE_INCLUDE_DIRECTORIES ${LUA54_INCLUDE_DIR}
  INTERFACE_LINK_LIBRARIES "m;dl")
foreach(mod cjson lpeg socket mime)
  find_library(LUA54_${mod}_LIB NAMES liblua5.4-${mod}.a REQUIRED)
  add_library(Lua::${mod} STATIC IMPORTED)
  set_target_properties(Lua::${mod} PROPERTIES
    IMPORTED_LOCATION ${LUA54_${mod}_LIB}
    INTERFACE_LINK_LIBRARIES Lua::lua)
endforeach()

# libprotobuf: descriptor pool and dynamic messages for the Lua "pb" module; protoc for tests.
find_package(Protobuf REQUIRED)

# Text measuring.
find_package(Freetype REQUIRED)
