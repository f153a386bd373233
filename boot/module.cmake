# The boot tests start the development server as a process.
if(TARGET boot_tests)
  add_dependencies(boot_tests devserver)
endif()

# libFuzzer target for reading server replies (clang only; scripts/test builds it into build-fuzz/).
# The reply path's own sources are compiled with the fuzzer's instrumentation; engine is linked as it is.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(reply_fuzz_sources
    ${dir}/fuzz/ReplyFuzz.cpp ${dir}/ServerReply.cpp ${dir}/Common.cpp ${dir}/PacketCipher.cpp
    ${dir}/Define.cpp ${dir}/ResultInfo.cpp ${dir}/RowReader.cpp)
  add_executable(boot_reply_fuzz ${reply_fuzz_sources})
  target_include_directories(boot_reply_fuzz PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(boot_reply_fuzz PRIVATE ${CLIENT_WARNINGS} -fsanitize=fuzzer,address,undefined)
  target_link_options(boot_reply_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_compile_definitions(boot_reply_fuzz PRIVATE CLIENT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(boot_reply_fuzz PRIVATE engine nlohmann_json::nlohmann_json OpenSSL::Crypto PkgConfig::LIBDEFLATE simdjson::simdjson)
endif()
