# Our own targets build with every common warning as an error; code we do not own (Qt's generated
# sources are compiled as part of our targets, but do not warn) keeps the compiler's defaults.
function(et_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
