# The hardening Debian builds its packages with: fortified C library calls, a stack protector,
# position-independent executables, and relocations made read-only and bound at start. The
# sanitizer and fuzzing builds bring their own instrumentation and go without it; fortification
# needs the optimizer and is left out of Debug builds.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
if(NOT ZELVORA_SANITIZE AND NOT ZELVORA_FUZZ)
  add_compile_options(-fstack-protector-strong $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>
                      $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
