# RPG_SANITIZE builds every target (libraries, tests, benchmarks, tools) with
# AddressSanitizer and UndefinedBehaviorSanitizer. Meant for a Debug build in its own
# folder (scripts/test-sanitize.sh); Debug is raised to -O1 there to keep the run fast.
option(RPG_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# RPG_TSAN builds every target with ThreadSanitizer. Meant for a RelWithDebInfo build, in its
# own folder, of the programs that start threads (scripts/test-thread.sh).
option(RPG_TSAN "Build with ThreadSanitizer" OFF)
if(RPG_SANITIZE AND RPG_TSAN)
  message(FATAL_ERROR "RPG_SANITIZE and RPG_TSAN exclude each other: ThreadSanitizer runs alone")
endif()

if(RPG_SANITIZE)
  # float-cast-overflow is undefined behaviour that -fsanitize=undefined leaves out.
  set(_rpg_san -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_rpg_san})
  add_link_options(${_rpg_san})
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(-O1)
  endif()
endif()

if(RPG_TSAN)
  set(_rpg_tsan -fsanitize=thread -fno-omit-frame-pointer)
  add_compile_options(${_rpg_tsan})
  add_link_options(${_rpg_tsan})
endif()

# GCC 12's flow analysis sees through the sanitizers' checks and reports uninitialised reads
# inside the standard library (std::function in std::regex, std::string in an empty
# std::optional, for two) that cannot happen; the plain builds keep the warning, and the
# sanitizer runs themselves find real ones.
if((RPG_SANITIZE OR RPG_TSAN) AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-maybe-uninitialized)
endif()
