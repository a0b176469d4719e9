# Warnings on the project's own targets only; as errors unless RPG_WERROR is off (for
# compilers other than the one the build is kept clean with).
option(RPG_WERROR "Treat warnings of the project's own code as errors" ON)

function(rpg_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(RPG_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 at -O3 reports overlapping copies inside std::string concatenation and
  # uninitialised reads inside std::optional that cannot happen (false positives of its
  # -O3 analysis); the -O2 and Debug builds, CI's among them, keep both warnings.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Wno-restrict -Wno-maybe-uninitialized>)
  endif()
endfunction()
