# Our own targets build with every common warning; code we do not own (Qt's generated sources are
# compiled as part of our targets, but do not warn) keeps the compiler's defaults. Warnings become
# errors only when asked with -DET_WERROR=ON, as the test script does: a distribution builds with its
# own compiler and flags, and a new warning there must never stop its build.
option(ET_WERROR "Treat warnings in our own code as errors" OFF)

function(et_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<BOOL:${ET_WERROR}>:-Werror>)
endfunction()
