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
