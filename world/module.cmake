# The world tests (the dialogue's seen report, the world map's calls) talk to the development server as
# a process, started by the boot tests' DevServerProcess.
if(TARGET world_tests)
  target_sources(world_tests PRIVATE ${CMAKE_SOURCE_DIR}/boot/tests/DevServerProcess.cpp)
  add_dependencies(world_tests devserver)
endif()
