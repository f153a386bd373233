# The chat, mail and profile tests talk to the development server (and its chat relay) as a process,
# started by the boot tests' DevServerProcess.
if(TARGET social_tests)
  target_sources(social_tests PRIVATE ${CMAKE_SOURCE_DIR}/boot/tests/DevServerProcess.cpp)
  add_dependencies(social_tests devserver)
endif()
