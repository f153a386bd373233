# The scene and asset-bundle tests talk to the development server as a process, started by the boot
# tests' helper.
if(TARGET app_tests)
  target_sources(app_tests PRIVATE ${CMAKE_SOURCE_DIR}/boot/tests/DevServerProcess.cpp)
  add_dependencies(app_tests devserver)
endif()
