# The installed package: `cmake --install` puts the headers, the static libraries, the tools
# and a CMake package into a prefix, and CPack wraps that prefix as a .deb (Linux) or a .zip
# (Windows). Another project writes
#
#   find_package(FmBtn REQUIRED)
#   target_link_libraries(app PRIVATE FmBtn::FmBtn)
#   fmbtn_embed_form(TARGET app NAME TMYFORM FORM MyForm.dfm)
#
# and gets the control, the class library and, on Linux, our Win32 subset with its entry
# `main`. Nothing in the prefix names this build's directories.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# Installing (and CPack) takes what is built instead of building every test and benchmark
# first; build the installed targets, or everything, before.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(FMBTN_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/fmbtn)
# The subset's windows.h lives in a folder of its own, so that it can never shadow another.
set(FMBTN_INSTALL_WIN32_INCLUDEDIR ${FMBTN_INSTALL_INCLUDEDIR}/win32api)
set(FMBTN_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/FmBtn)
# Named after the package, as Debian wants it, not after the project.
set(FMBTN_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/fmbtn)

# On hosts other than Windows a program's `main` comes from the package and calls its WinMain.
if(NOT WIN32)
  add_library(fmbtn_entry STATIC ${PROJECT_SOURCE_DIR}/vcl/entry/WinMain.cpp)
  target_link_libraries(fmbtn_entry PRIVATE vcl)
endif()

# FmBtn::FmBtn, the one target a program links.
add_library(FmBtn INTERFACE)
target_link_libraries(FmBtn INTERFACE fmbtn)
target_compile_features(FmBtn INTERFACE cxx_std_20)
if(TARGET fmbtn_entry)
  target_link_libraries(FmBtn INTERFACE fmbtn_entry)
endif()
if(WIN32)
  # No MinGW runtime DLLs to ship beside the program.
  target_link_options(FmBtn INTERFACE -static -static-libgcc -static-libstdc++)
endif()

# Every library FmBtn links, however the layers are split into targets.
function(fmbtn_link_closure out)
  set(seen "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(NOT TARGET ${item} OR item IN_LIST seen)
      continue()
    endif()
    get_target_property(imported ${item} IMPORTED)
    if(imported)
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND queue ${links})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()
fmbtn_link_closure(fmbtn_exported FmBtn)

# Include folders of the source tree serve the build tree only; installed, every library
# looks in the package's include folders.
foreach(target ${fmbtn_exported})
  get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
  if(dirs)
    list(TRANSFORM dirs PREPEND "$<BUILD_INTERFACE:")
    list(TRANSFORM dirs APPEND ">")
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${dirs}")
  endif()
endforeach()
target_include_directories(FmBtn INTERFACE $<INSTALL_INTERFACE:${FMBTN_INSTALL_INCLUDEDIR}>)
if(NOT WIN32)
  target_include_directories(FmBtn INTERFACE $<INSTALL_INTERFACE:${FMBTN_INSTALL_WIN32_INCLUDEDIR}>)
endif()

install(TARGETS ${fmbtn_exported} fmbtn-form EXPORT FmBtnTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS fmbtn-snapshot fmbtn-view fmbtn-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT FmBtnTargets NAMESPACE FmBtn:: DESTINATION ${FMBTN_INSTALL_CMAKEDIR})

# Headers: the control's interface and the class library's public headers, named one by one;
# the internal/ folders, our own helpers, stay out. On Linux the subset's Win32 declarations.
set(fmbtn_public_headers
  fmbtn/uFMBtn.h
  vcl/classes/Classes.h vcl/classes/CodePages.h vcl/classes/Events.h vcl/classes/Filer.h
  vcl/classes/FormText.h vcl/classes/Streams.h vcl/classes/System.h vcl/classes/TypInfo.h
  vcl/classes/Types.h
  vcl/controls/ActnList.h vcl/controls/Controls.h vcl/controls/DesignInspector.h
  vcl/controls/Designer.h vcl/controls/ExtCtrls.h vcl/controls/Forms.h vcl/controls/Graphics.h
  vcl/controls/Menus.h vcl/controls/Palette.h vcl/controls/Resources.h vcl/controls/StdCtrls.h
  vcl/controls/WinMain.h vcl/controls/vcl.h)
list(TRANSFORM fmbtn_public_headers PREPEND ${PROJECT_SOURCE_DIR}/)
install(FILES ${fmbtn_public_headers} DESTINATION ${FMBTN_INSTALL_INCLUDEDIR})
if(NOT WIN32)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/win32/include/ DESTINATION ${FMBTN_INSTALL_WIN32_INCLUDEDIR})
endif()

# The CMake package: targets, version, dependencies and fmbtn_embed_form.
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/FmBtnConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/FmBtnConfig.cmake INSTALL_DESTINATION ${FMBTN_INSTALL_CMAKEDIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/FmBtnConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/FmBtnConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/FmBtnConfigVersion.cmake DESTINATION ${FMBTN_INSTALL_CMAKEDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/forms.cmake DESTINATION ${FMBTN_INSTALL_CMAKEDIR}
  RENAME FmBtnForms.cmake)

# pkg-config, for builds without CMake. Its prefix is found from the file's own place.
file(RELATIVE_PATH pc_to_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
if(WIN32)
  set(FMBTN_PC_CFLAGS "-I\${includedir}")
  set(FMBTN_PC_LIBS "-lfmbtn -lvcl -lvcl_classes -luser32 -lgdi32")
  set(FMBTN_PC_REQUIRES "")
else()
  set(FMBTN_PC_CFLAGS "-I\${includedir} -I\${includedir}/win32api")
  set(FMBTN_PC_LIBS "-lfmbtn -lfmbtn_entry -lvcl -lvcl_classes -lw32user -lw32display -lw32gdi -lw32text -lw32raster")
  set(FMBTN_PC_REQUIRES "x11 freetype2 fontconfig")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/fmbtn.pc.in ${CMAKE_CURRENT_BINARY_DIR}/fmbtn.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/fmbtn.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# Documentation, the example and the changelog (compressed, as Debian keeps changelogs).
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/fmbtn.md
  DESTINATION ${FMBTN_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/reference DESTINATION ${FMBTN_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${FMBTN_INSTALL_DOCDIR}/examples)
file(ARCHIVE_CREATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  PATHS ${PROJECT_SOURCE_DIR}/CHANGELOG FORMAT raw COMPRESSION GZip)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${FMBTN_INSTALL_DOCDIR})

# Packages: a .deb on Linux, a .zip of the prefix for Windows.
set(CPACK_PACKAGE_NAME fmbtn)
set(CPACK_PACKAGE_VENDOR "FmBtn developers")
set(CPACK_PACKAGE_CONTACT "FmBtn developers <fmbtn@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "TFMBtn, a framed owner-drawn push button, with its class library and tools")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  else()
    set(CPACK_SYSTEM_NAME win32)
  endif()
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
  # The tools' shared libraries are found by dpkg-shlibdeps; a program built against the
  # static libraries needs the development files of what they use.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-dev, libfreetype-dev, libfontconfig-dev")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cmake, pkg-config, fonts-wine")
endif()
include(CPack)
