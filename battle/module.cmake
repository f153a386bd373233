# The battle's end-flow tests post their results to the development server as a process, started by the
# boot tests' helper.
if(TARGET battle_tests)
  target_sources(battle_tests PRIVATE ${CMAKE_SOURCE_DIR}/boot/tests/DevServerProcess.cpp)
  add_dependencies(battle_tests devserver)
endif()
