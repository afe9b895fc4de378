# The picture libraries of the builder, as one target: zelto_picture_libraries.
# Natively, Debian's packages; for Windows, the same versions cross-compiled
# as static libraries by scripts/third-party.sh.
if(TARGET zelto_picture_libraries)
  return()
endif()
add_library(zelto_picture_libraries INTERFACE)

if(WIN32)
  set(ZELTO_MINGW_THIRD_PARTY ${CMAKE_SOURCE_DIR}/build/third-party/mingw
      CACHE PATH "Static mingw-w64 builds of the picture libraries (scripts/third-party.sh)")
  if(NOT EXISTS ${ZELTO_MINGW_THIRD_PARTY}/stamp)
    message(FATAL_ERROR "Picture libraries for Windows missing in ${ZELTO_MINGW_THIRD_PARTY}: run scripts/third-party.sh")
  endif()
  # Order matters for static linking: users before what they use.
  foreach(lib webpdemux webp png16 jpeg z)
    list(APPEND picture_archives ${ZELTO_MINGW_THIRD_PARTY}/lib/lib${lib}.a)
  endforeach()
  target_include_directories(zelto_picture_libraries SYSTEM INTERFACE ${ZELTO_MINGW_THIRD_PARTY}/include)
  target_link_libraries(zelto_picture_libraries INTERFACE ${picture_archives})
else()
  find_package(JPEG REQUIRED)
  find_package(PNG REQUIRED)
  find_package(ZLIB REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp libwebpdemux)
  target_link_libraries(zelto_picture_libraries INTERFACE JPEG::JPEG PNG::PNG ZLIB::ZLIB PkgConfig::WEBP)
endif()
