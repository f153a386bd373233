# The server-fetch tests talk to the development server as a process, started by the boot tests' helper.
if(TARGET data_tests)
  target_sources(data_tests PRIVATE ${CMAKE_SOURCE_DIR}/boot/tests/DevServerProcess.cpp)
  add_dependencies(data_tests devserver)
endif()

# libFuzzer targets for the master-data document and the local database file (see client_fuzz_target).
client_fuzz_target(data_masterdata_fuzz SOURCES ${dir}/fuzz/MasterDataFuzz.cpp LIBS data)
client_fuzz_target(data_localdb_fuzz SOURCES ${dir}/fuzz/LocalDbFuzz.cpp LIBS data)
