# RPG_SANITIZE builds every target (libraries, tests, benchmarks, tools) with
# AddressSanitizer and UndefinedBehaviorSanitizer. Meant for a Debug build in its own
# folder (scripts/test-sanitize.sh); Debug is raised to -O1 there to keep the run fast.
option(RPG_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(RPG_SANITIZE)
  # float-cast-overflow is undefined behaviour that -fsanitize=undefined leaves out.
  set(_rpg_san -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_rpg_san})
  add_link_options(${_rpg_san})
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(-O1)
  endif()
  # GCC 12's flow analysis sees through the sanitizers' checks and reports uninitialised
  # reads inside the standard library (std::function in std::regex, for one) that cannot
  # happen; the plain builds keep the warning, and the sanitizer run itself finds real ones.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()
