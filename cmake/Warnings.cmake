# Warnings on the project's own targets only; as errors unless RPG_WERROR is off (for
# compilers other than the one the build is kept clean with).
option(RPG_WERROR "Treat warnings of the project's own code as errors" ON)

function(rpg_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(RPG_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
