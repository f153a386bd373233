# The inventory tests talk to the development server as a process, started by the boot tests' helper.
if(TARGET features_tests)
  target_sources(features_tests PRIVATE ${CMAKE_SOURCE_DIR}/boot/tests/DevServerProcess.cpp)
  add_dependencies(features_tests devserver)
endif()
