# Windows resources of the demonstration program: version block, manifest and icon, compiled
# by the cross windres. Included by demo/CMakeLists.txt on Windows builds only.
set(demo_rc ${CMAKE_CURRENT_LIST_DIR}/FmBtnDemo.rc)
# windres finds the icon and the manifest named in the script through its include path.
set_property(SOURCE ${demo_rc} APPEND PROPERTY INCLUDE_DIRECTORIES ${CMAKE_CURRENT_LIST_DIR})
set_property(SOURCE ${demo_rc} APPEND PROPERTY OBJECT_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/FmBtnDemo.manifest ${CMAKE_CURRENT_LIST_DIR}/MainIcon.ico)
target_sources(fmbtn-demo PRIVATE ${demo_rc})
