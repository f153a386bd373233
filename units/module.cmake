# Units build on the player and master data (and through them on boot); app may have no sources yet.
target_link_libraries(units PUBLIC data boot)

# The call tests talk to the development server as a process, started by the boot tests' helper.
if(TARGET units_tests)
  target_sources(units_tests PRIVATE ${CMAKE_SOURCE_DIR}/boot/tests/DevServerProcess.cpp)
  add_dependencies(units_tests devserver)
endif()
