# The social tests talk to the development server (and its chat relay) as a process, started by the
# boot tests' helper, and to the chat relay and the server's chat accounts in their own process.
if(TARGET social_tests)
  target_sources(social_tests PRIVATE ${CMAKE_SOURCE_DIR}/boot/tests/DevServerProcess.cpp
                                      ${CMAKE_SOURCE_DIR}/devserver/ChatRelay.cpp
                                      ${CMAKE_SOURCE_DIR}/devserver/ChatAccounts.cpp
                                      ${CMAKE_SOURCE_DIR}/devserver/PlayerState.cpp
                                      ${CMAKE_SOURCE_DIR}/devserver/World.cpp)
  add_dependencies(social_tests devserver)
endif()
# The guild boss battle is played by the battle runner's library (its target is made after the modules).
if(TARGET social_tests)
  target_link_libraries(social_tests PRIVATE battle_runner)
endif()
