# The hardening Debian builds its packages with, on every build of ours that a learner may run:
# stack protector, fortified C library calls (which need the optimiser), read-only relocations bound
# at start, and a position-independent executable. The sanitizer and fuzzing builds go without: their
# instrumentation does the checking there, and fortified calls would hide faults from it. Flags a
# distribution passes itself are not given twice.
if(ET_SANITIZE OR ET_FUZZ)
  return()
endif()
# Windows' loader has no relocations to make read-only, and MinGW's stack protector needs a library
# of its own: a Windows build keeps its compiler's defaults.
if(WIN32)
  return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong)
if(NOT "${CMAKE_CXX_FLAGS} $ENV{CPPFLAGS}" MATCHES "_FORTIFY_SOURCE")
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
