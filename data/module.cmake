# The server-fetch tests talk to the development server as a process, started by the boot tests' helper.
if(TARGET data_tests)
  target_sources(data_tests PRIVATE ${CMAKE_SOURCE_DIR}/boot/tests/DevServerProcess.cpp)
  add_dependencies(data_tests devserver)
endif()
