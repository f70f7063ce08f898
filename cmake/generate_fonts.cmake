# Code page 437 character sets (8 x 8 and 8 x 14) built from the Linux console
# fonts of the Debian console-data package (GNU GPL version 2).
find_package(ZLIB REQUIRED)
set(SKELMAR_CONSOLE_FONT_DIR /usr/share/consolefonts CACHE PATH "Directory of the console-data .psf.gz fonts")
if(NOT EXISTS ${SKELMAR_CONSOLE_FONT_DIR}/lat9w-14.psf.gz)
  message(FATAL_ERROR "The console fonts are missing from ${SKELMAR_CONSOLE_FONT_DIR}: install the Debian package console-data")
endif()

add_executable(skelmar_fontgen ${CMAKE_CURRENT_LIST_DIR}/fontgen/fontgen.cpp)
target_link_libraries(skelmar_fontgen PRIVATE ZLIB::ZLIB)

set(skelmar_glyphs_cpp ${CMAKE_BINARY_DIR}/generated/cp437_glyphs.cpp)
add_custom_command(
  OUTPUT ${skelmar_glyphs_cpp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND skelmar_fontgen ${SKELMAR_CONSOLE_FONT_DIR} ${skelmar_glyphs_cpp}
  DEPENDS skelmar_fontgen ${CMAKE_CURRENT_LIST_DIR}/fontgen/fontgen.cpp
  COMMENT "Building the code page 437 character sets from the console fonts"
  VERBATIM)
list(APPEND generated_srcs ${skelmar_glyphs_cpp})
